#pragma once
// The draw history as the window `Ziehungsverlauf` lists it: the rows of a
// period with their pattern columns, the Euro-pair counts gathered on the
// way, the quota ranking, the marks and searches over the listed draws and
// the period arithmetic. Qt-free; the window and the later analysis windows
// build on it. Columns are numbered from 1 as in the grids; a row (`Zeile`)
// holds the cells of columns 1..n at indexes 0..n-1.
#include "core/Lotterie.h"
#include "core/Records.h"
#include "platform/ColumnTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ziehungsverlauf {

// --- layout ------------------------------------------------------------------
// The columns of the draw list and the extract, numbered as the grids number
// them. A separator stands before each group; a click on it takes its group
// (SeparatorGroup). There never was a "sep5".
enum class Spalte {
    Trenner0 = 1, Nr, Woche, Datum,
    Trenner1, Z1, Z2, Z3, Z4, Z5,
    Trenner2, E1, E2,
    Trenner3, TippID,
    // the end-digit pattern: the column of the count of distinct last digits
    Trenner4, Ez5, Ez4, Ez3, Ez2, Ez1,
    Trenner6, Ziffer0, Ziffer9 = Ziffer0 + 9,   // an "X" for each last digit
    // the decade pattern likewise, then an "X" for each decade
    Trenner7, Dek5, Dek4, Dek3, Dek2, Dek1,
    Trenner8, Dekade1, Dekade2, Dekade3, Dekade4, Dekade5,
    Trenner9, Quote1, Quote12 = Quote1 + 11,   // only with the quotas ticked
};
// the column k places after s
constexpr Spalte Versetzt(Spalte s, int k)
{
    return static_cast<Spalte>(ui::col(s) + k);
}
using SpaltenDef = ui::ColumnDef<Spalte>;
inline constexpr ui::ColumnAlign kMitte = ui::ColumnAlign::Center;
inline constexpr std::array<SpaltenDef, 57> kVerlaufSpalten{{
    {Spalte::Trenner0, "sep0", "", 180},
    {Spalte::Nr, "kNr", "Zhg-Nr.", 800, ui::ColumnAlign::Right},
    {Spalte::Woche, "Woche", "Woche", 1000},
    {Spalte::Datum, "kDate", "Datum", 1300},
    {Spalte::Trenner1, "sep1", "", 180},
    {Spalte::Z1, "z1", "z1", 400, kMitte},
    {Spalte::Z2, "z2", "z2", 400, kMitte},
    {Spalte::Z3, "z3", "z3", 400, kMitte},
    {Spalte::Z4, "z4", "z4", 400, kMitte},
    {Spalte::Z5, "z5", "z5", 400, kMitte},
    {Spalte::Trenner2, "sep2", "", 180, kMitte},
    {Spalte::E1, "e1", "€1", 400, kMitte},
    {Spalte::E2, "e2", "€2", 400, kMitte},
    {Spalte::Trenner3, "sep3", "", 180, kMitte},
    {Spalte::TippID, "id", "TippID", 1400, kMitte},
    {Spalte::Trenner4, "sep4", "", 180, kMitte},
    {Spalte::Ez5, "ez5", "5Ez", 800, kMitte},
    {Spalte::Ez4, "ez4", "4Ez", 800, kMitte},
    {Spalte::Ez3, "ez3", "3Ez", 800, kMitte},
    {Spalte::Ez2, "ez2", "2Ez", 800, kMitte},
    {Spalte::Ez1, "ez1", "1Ez", 800, kMitte},
    {Spalte::Trenner6, "sep6", "", 180, kMitte},
    {Spalte::Ziffer0, "x0", "0", 250, kMitte},
    {Versetzt(Spalte::Ziffer0, 1), "x1", "1", 250, kMitte},
    {Versetzt(Spalte::Ziffer0, 2), "x2", "2", 250, kMitte},
    {Versetzt(Spalte::Ziffer0, 3), "x3", "3", 250, kMitte},
    {Versetzt(Spalte::Ziffer0, 4), "x4", "4", 250, kMitte},
    {Versetzt(Spalte::Ziffer0, 5), "x5", "5", 250, kMitte},
    {Versetzt(Spalte::Ziffer0, 6), "x6", "6", 250, kMitte},
    {Versetzt(Spalte::Ziffer0, 7), "x7", "7", 250, kMitte},
    {Versetzt(Spalte::Ziffer0, 8), "x8", "8", 250, kMitte},
    {Spalte::Ziffer9, "x9", "9", 250, kMitte},
    {Spalte::Trenner7, "sep7", "", 180, kMitte},
    {Spalte::Dek5, "dek5", "5Dek", 800, kMitte},
    {Spalte::Dek4, "dek4", "4Dek", 800, kMitte},
    {Spalte::Dek3, "dek3", "3Dek", 800, kMitte},
    {Spalte::Dek2, "dek2", "2Dek", 800, kMitte},
    {Spalte::Dek1, "dek1", "1Dek", 800, kMitte},
    {Spalte::Trenner8, "sep8", "", 180, kMitte},
    {Spalte::Dekade1, "d1", "1", 250, kMitte},
    {Spalte::Dekade2, "d2", "2", 250, kMitte},
    {Spalte::Dekade3, "d3", "3", 250, kMitte},
    {Spalte::Dekade4, "d4", "4", 250, kMitte},
    {Spalte::Dekade5, "d5", "5", 250, kMitte},
    {Spalte::Trenner9, "sep9", "", 180, kMitte},
    {Spalte::Quote1, "q1", "Quote01", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 1), "q2", "Quote02", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 2), "q3", "Quote03", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 3), "q4", "Quote04", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 4), "q5", "Quote05", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 5), "q6", "Quote06", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 6), "q7", "Quote07", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 7), "q8", "Quote08", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 8), "q9", "Quote09", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 9), "q10", "Quote10", 1300, kMitte},
    {Versetzt(Spalte::Quote1, 10), "q11", "Quote11", 1300, kMitte},
    {Spalte::Quote12, "q12", "Quote12", 1300, kMitte},
}};
static_assert(ui::ColumnsInOrder(kVerlaufSpalten));
constexpr int kSpaltenOhneQuoten = ui::col(Spalte::Dekade5);
constexpr int kSpaltenMitQuoten = ui::col(Spalte::Quote12);
static_assert(kSpaltenMitQuoten == static_cast<int>(kVerlaufSpalten.size()));

// The columns a grid shows: without the quotas the table up to Dekade5.
std::span<const SpaltenDef> Spalten(bool quoten);
// Whether column c (from 1) is a separator.
bool Trenner(int c);

// "EuroMillions" for the Austrian and Swiss slips, else "Eurojackpot".
std::string Spielname(std::string_view spielscheinTyp);

using Zeile = std::vector<std::string>;

// The whole draw record file, read in one block; empty (and fehler set)
// when it cannot be read.
std::vector<ZiehungSatz> LeseZiehungen(const std::string& pfad, std::string* fehler = nullptr);

// The cells of one draw (record number nr) of lottery `l` in the columns of
// Spalten(quoten).
Zeile ZiehungsZeile(const ZiehungSatz& z, int nr, bool sortiert, bool quoten, lotterie::Lotterie l);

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
                        int anzStars, lotterie::Lotterie l);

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
