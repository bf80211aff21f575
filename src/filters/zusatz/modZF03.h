#pragma once
// Segment exclusion: a segment is a run of 3 or 4 numbers standing next to
// each other in a row of five (positions 1-3, 2-4, 3-5 or 1-4, 2-5). The
// analysis counts every segment of the draws of a range, taken in the order
// the draw grid shows them (sorted or as drawn), by the IdNr of its numbers
// in ascending order; the run deletes every row of the list holding a
// counted segment at neighbouring positions. The single-draw analysis lists
// the earlier draws that share a segment of one draw.
#include "core/Records.h"
#include "filters/zusatz/modZusatzfilter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modZF03 {

// Entries of the segment table of size s (19,600 or 230,300), slot 0 unused.
int32_t TabellenGroesse(int s);

// The IdNr of segments 1 .. 6 - s of five numbers in the given order; 0 for
// a segment with a number outside 1..50 or a number twice.
std::array<int32_t, 3> Segmente(const uint8_t zahlen[5], int s);

// One row of the draw grid.
struct Zeile {
    int32_t nr = 0;            // record number of the draw
    ZiehungSatz satz;          // the record as stored
    uint8_t zahlen[5] = {};    // the numbers in the order the grid shows them
};

struct Analyse {
    int s = 0;                        // segment size of the table
    std::vector<int32_t> tabelle;     // occurrences by segment IdNr
    std::vector<Zeile> zeilen;        // the draws von..bis
    // the range as the fields showed it, for the protocol
    std::string vonText, bisText;
    bool fertig() const { return s != 0; }
};

// Reads the draws von..bis (record numbers, an empty range when von > bis)
// of the draw record file and counts their segments of size s; with `sort`
// each draw's numbers ascending. False with a reason when the file cannot
// be read.
bool AnalyseSegmente(const std::string& drawFile, int32_t von, int32_t bis, int s, bool sort, Analyse& out,
                     std::string* error = nullptr);

// The 15 cells of a draw grid row: "", Zhg-Nr., KW, date "Fr. 05.01.2024",
// "", z1..z5, "", €1, €2, "", kind letter of the draw's IdNr.
std::vector<std::string> Zellen(const Zeile& z);

// Keeps a row none of whose segments (stored order) the analysis counted.
modZusatzfilter::Criterion Segmentfilter(const Analyse& a);

// " F.02/2024-F.52/2024: 3er"
std::string SettingsText(const Analyse& a);

// The first draw of a range of `anzahl` draws ending at `bis`; a count
// beyond the first draw starts at the first.
int32_t VonAusAnzahl(int32_t bis, int32_t anzahl);

// --- single-draw analysis on the grid's number texts (one "05 12 19 33 41"
// per row, in grid order) ---
struct Treffer {
    int zeile = 0;                     // 1-based grid row of the earlier draw
    std::vector<std::string> zahlen;   // the shared segment's number texts
};
struct Einzel {
    bool fehler = false;               // row R gives no 14-character text
    std::vector<Treffer> treffer;      // nearest first, each row once
};
// The earlier rows (R-1 down to 1) holding one of row R's segments at
// neighbouring positions in the same order.
Einzel EinzelAnalyse(const std::vector<std::string>& texte, int R, int s);
// Panel 4 after it: the distance to the first match, or that none was found
// in `zhgNr` draws.
std::string EinzelText(const Einzel& e, int R, const std::string& zhgNr);

} // namespace modZF03
