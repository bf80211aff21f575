#pragma once
// The counts and texts of the analysis window `Analyse`: how often each
// number was drawn at each draw position, the Euro numbers and their pairs,
// the quota table rows, the numbers above or below the mean and the two
// report pages. Qt-free; the window shows what these give.
#include "core/Lotterie.h"
#include "core/Records.h"
#include "platform/RunProgress.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modAnalyse {

// The records von..bis (1-based, clipped to the file) read in one block,
// and the date of the file's last record. An inverted period reads none.
struct Periode {
    std::vector<ZiehungSatz> saetze;
    int32_t von = 0;             // record number of saetze[0]
    int64_t anzahlSaetze = 0;    // records in the file
    std::string standDatum;      // "dd.mm.yyyy" of the last record
};
// False with a reason when the file cannot be read.
bool LesePeriode(const std::string& ziehungsDatei, int32_t von, int32_t bis, Periode& out, std::string* fehler);

// Records between two progress updates of a count over n records split into
// `teile` updates; at least 1, so a short file needs no division by zero.
int32_t Fortschrittsschritt(int64_t n, int teile);
// Called with the record number and the file's record count at each step
// (the window moves its bar and yields there); false ends the count there.
using Fortschritt = RunProgress;

// --- numbers by draw position ---------------------------------------------
struct Zahlen {
    int16_t ZahlAnPosition[6][51] = {};   // [position 1..5][number 1..50]
    int16_t Ziehungshaeufigkeit[51] = {};
};
// Numbers outside 1..50 are not counted.
Zahlen ZaehleZahlen(const Periode& p, int64_t schritt, const Fortschritt& f = {});

// "Zeitraum: <von> - <bis> = <n>Zhg.  (Stand: <date>)", the boxes' texts
// trimmed.
std::string Zeitraumtext(std::string_view von, std::string_view bis, int32_t anzahl, std::string_view standDatum);

// --- Euro numbers ---------------------------------------------------------
// One character per Euro number: 1..9 their digit, 10 (and 0) "0", 11 "A",
// 12 "B".
char EuroZeichen(int e);
// The pair labels, index 1..n (index 0 empty): ascending pairs with 10
// after 9; with 10 Euro numbers the pairs holding 10 come first as "01".."09".
std::vector<std::string> EuroPaarLabels(int minEuro, int maxEuro);
// The label under which a draw with these two Euro numbers counts (empty for
// two equal numbers, which form no pair).
std::string EuroPaarLabel(int e1, int e2, int maxEuro);
// "1/11 = 7" for label "1A" drawn 7 times.
std::string EuroPaarHinweis(std::string_view label, int32_t anzahl);

struct Euro {
    std::vector<int16_t> erste, zweite, beide;   // index 0..maxEuro
    std::vector<std::string> labels;             // index 0..n
    std::vector<int32_t> paare;                  // index 0..n
    int32_t ziehungen = 0;
};
// Euro numbers outside minEuro..maxEuro are not counted.
Euro ZaehleEurozahlen(const Periode& p, int minEuro, int maxEuro, int64_t schritt, const Fortschritt& f = {});

// --- numbers above or below the mean --------------------------------------
// Item 1 above, 2 below, 3 mean and above, 4 mean and below: the numbers
// chosen as two-digit texts joined by blanks, and their count.
struct Wahl {
    std::string zahlen;
    int16_t anzahl = 0;
};
Wahl Wahlzahlen(const int16_t haeufigkeit[51], double mittel, int item);

// --- quota table ----------------------------------------------------------
struct QuotenSpalte {
    const char* key;
    const char* caption;
    int breite;   // twips
};
// The 15 columns of the table.
const std::vector<QuotenSpalte>& QuotenSpalten();
// " 1. (5+2)" .. "10. (3+0)".
std::string KlassenText(int zeile, std::string_view label);
// The rows, one per class of the lottery (Gewinnklassen::Anzahl), each its
// 14 cells from "sep0" to "proz" joined by TABs, from the statistics
// [kind][class].
std::vector<std::string> QuotenZeilen(const double stats[6][14], lotterie::Lotterie l);
std::string QuotenCaption(lotterie::Lotterie l, std::string_view von, std::string_view bis);

// --- report pages ---------------------------------------------------------
// The page of the six number graphs and the page of the four Euro graphs,
// line by line.
std::vector<std::string> NumbersPage();
std::vector<std::string> StarsPage();
// The day's report folder: <home>/REPORT/<yyyy-mm-dd> (created; an existing
// folder is fine). Empty when it cannot be made: `ordner` then names the
// folder and `err` holds the system error.
std::string ReportOrdner(const std::string& programmOrdner, std::string* ordner, int* err);

} // namespace modAnalyse
