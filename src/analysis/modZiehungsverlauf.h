#pragma once
// The draw history as the window `Ziehungsverlauf` lists it: the rows of a
// period with their pattern columns, the Euro-pair counts gathered on the
// way, the quota ranking, the marks and searches over the listed draws and
// the period arithmetic. Qt-free; the window and the later analysis windows
// build on it. Columns are numbered from 1 as in the grids; a row (`Zeile`)
// holds the cells of columns 1..n at indexes 0..n-1.
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ziehungsverlauf {

// --- layout ------------------------------------------------------------------
constexpr int kSpalteNr = 2;       // "Zhg-Nr."
constexpr int kSpalteWoche = 3;
constexpr int kSpalteDatum = 4;
constexpr int kSpalteZ1 = 6;       // z1..z5 = 6..10
constexpr int kSpalteE1 = 12;      // €1, €2 = 12, 13
constexpr int kSpalteTippID = 15;
constexpr int kSpalteEz = 17;      // end-digit pattern 17..21, marks 23..32
constexpr int kSpalteDek = 34;     // decade pattern 34..38, marks 40..44
constexpr int kSpaltenOhneQuoten = 44;
constexpr int kSpalteQuote1 = 46;  // 12 quota columns 46..57
constexpr int kSpaltenMitQuoten = 57;
constexpr int kTrennerBreite = 180;

struct Spalte {
    std::string key;
    std::string caption;
    int breite = 0;   // twips
    bool trenner() const { return key.rfind("sep", 0) == 0; }
};
// The column layout of the draw list and the extract.
std::vector<Spalte> Spalten(bool quoten);

// "EuroMillions" for the Austrian and Swiss slips, else "Eurojackpot".
std::string Spielname(std::string_view spielscheinTyp);

using Zeile = std::vector<std::string>;

// The whole draw record file, read in one block; empty (and fehler set)
// when it cannot be read.
std::vector<ZiehungSatz> LeseZiehungen(const std::string& pfad, std::string* fehler = nullptr);

// The cells of one draw (record number nr) in the layout of Spalten(quoten).
Zeile ZiehungsZeile(const ZiehungSatz& z, int nr, bool sortiert, bool quoten);

// --- period ------------------------------------------------------------------
struct Zeitraum {
    int von = 0;      // 1-based list positions = record numbers
    int bis = 0;
    int anzahl = 0;   // bis - von + 1
};
// The first entry equal to vonText and the last equal to bisText (both
// trimmed); a text in no entry counts as the first / the last entry.
Zeitraum LeseZeitraum(const std::vector<std::string>& eintraege, std::string_view vonText, std::string_view bisText);

// The new 0-based list position of the first draw for a period of `jahre`
// years ending at the 0-based position bisPos (52 draws a year), never before
// the first draw; nothing when bisPos is 50 or less.
std::optional<int> VonPosFuerJahre(int bisPos, int jahre);

std::string DrawListCaption(std::string_view spielname, std::string_view von, std::string_view bis, bool sortiert,
                            bool quoten);

// --- filling -------------------------------------------------------------------
struct EuroPaar {
    int a = 0, b = 0;
    int anzahl = 0;          // draws of the period holding the pair
    int rueckstand = 0;      // records of the file after its last draw
    std::string letzte;      // "nnnn. ww/yyyy. dd.mm.yyyy" of that draw
};
// Pair index of a < b among 1..anzStars in lexicographic order, from 1.
int PaarIndex(int a, int b, int anzStars);

struct Verlauf {
    std::vector<Zeile> zeilen;       // one per draw of the period, earliest first
    std::vector<EuroPaar> paare;     // index 1..C(anzStars, 2); [0] unused
    int gelesen = 0;                 // draws read
    int anzahlSaetze = 0;            // records of the file
};
// One pass over the period von..bis (record numbers, clamped to the file).
Verlauf FillDrawHistory(const std::vector<ZiehungSatz>& alle, int von, int bis, bool sortiert, bool quoten,
                        int anzStars);

// The pair table: per pair the row-header texts and the three cells.
struct PaarZeile {
    std::string paar, anzahl;                 // "01.02", "07"
    std::string rueckstand, plus1, letzte;    // "0004", "0005", text or "NOCH NICHT GEZOGEN"
};
std::vector<PaarZeile> EuroPairRows(const Verlauf& v);

// --- quota ranking -----------------------------------------------------------
// The numbers 1..50 by the mean quota of prize slot 10 over the draws holding
// them (a quota of 0 counts; never drawn = 0), highest first, ties by the
// higher number: "nn;nn;...".
std::string QuotaRanking(const std::vector<ZiehungSatz>& alle);
// Whether the stored ranking is renewed for a file of that many records.
bool QuotaRankingFaellig(int anzahlSaetze, std::string_view gespeichert);

// --- marks ---------------------------------------------------------------------
// Colour numbers as the program stores them (red in the low byte).
constexpr uint32_t kRot = 255, kRosa = 12632319, kBlau = 16711680, kGruen = 49152, kWeiss = 16777215,
                   kLila = 12583104;
struct Markierung {
    int zeile = 0;              // from 1
    int spalte = 0;             // 6..10
    uint32_t back = 0;
    std::optional<uint32_t> fore;
};
using Zahlenzeilen = std::vector<std::array<int, 5>>;   // the five number cells of each row
struct Markierungen {
    std::vector<Markierung> zellen;
    int anzahl = 0;             // what the status text counts
};
// Numbers of a row found in the row before: red/white in the later row, pink in the earlier.
Markierungen Wiederholungen(const Zahlenzeilen& zeilen);
// Numbers with a neighbour (n - 1 or n + 1) in the same row; counts the pairs.
Markierungen Zwillinge(const Zahlenzeilen& zeilen);
// Two numbers of a row with that sum; counts the pairs.
Markierungen Summenpaare(const Zahlenzeilen& zeilen, int summe);

// --- searches ------------------------------------------------------------------
// "07 -- -- -- -- / 03 --" from the seven field texts.
std::string SearchNumbersText(const std::array<std::string, 7>& felder);

struct DatumKriterien {
    std::optional<int> tag, monat, woche;   // unticked = none
};
// Rows (from 1) to transfer, in order: from the last row up, per hit the
// following row (when `folgende` and it exists) and then the row (`jeweilige`).
// Each row is given as its week text and date text.
std::vector<int> DateSearch(const std::vector<std::pair<std::string, std::string>>& wocheDatum,
                            const DatumKriterien& k, bool folgende, bool jeweilige);
// The same order for rows whose cell value equals n.
std::vector<int> SpeedMarker(const std::vector<std::string>& zellen, int n, bool folgende, bool jeweilige);

// Seven values per row: z1..z5, €1, €2 (the cell texts read as numbers).
using Suchzeilen = std::vector<std::array<int, 7>>;
// Rows (ascending) where every field above 0 equals its column.
std::vector<int> PositionalNumberSearch(const Suchzeilen& zeilen, const std::array<int, 7>& felder);
// Rows holding every given main number (1..50) among z1..z5 and every Euro
// number (1..anzStars) among €1, €2; nothing when no field is in range.
std::optional<std::vector<int>> NumberSearch(const Suchzeilen& zeilen, const std::array<int, 7>& felder,
                                             int anzStars);

// Highest value txtZahl may hold for the position ("z1".., "€1"..).
int SpeedMarkerLimit(std::string_view pos, int anzStars);

} // namespace ziehungsverlauf
