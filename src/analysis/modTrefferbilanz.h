#pragma once
// The hit balance of a tip list: how often every row would have hit every
// prize class over a range of draws, what it would have won, what playing the
// list would have cost, and the balance report.
//
// Work files: <list>.taf holds one BilanzSatz per row (zeroed when the list
// is opened, rewritten by each evaluation), HITS.$$$ in the tip folder one
// HitSatz per winning row, TIPPHITS.$$$ one TippHitSatz per winning draw of
// one chosen row. Rows are compared with the draws through the winnings
// window's pair index (modGewinne::Bereich), quotas cached per draw; a long
// list through its subset tables of the draws.
#include "analysis/modGewinne.h"
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#pragma pack(push, 1)
struct BilanzSatz {
    uint8_t Zahlen[5] = {0, 0, 0, 0, 0};
    uint8_t Eurozahlen[2] = {0, 0};
    int16_t RangTreffer[13] = {};  // draws in which the row hit class k + 1
    double Gewinn = 0;
    int32_t Zeile = 0;             // the row's number in the list
};

struct HitSatz {
    int32_t Zeile = 0;
    uint8_t Zahlen[5] = {0, 0, 0, 0, 0};
    uint8_t Eurozahlen[2] = {0, 0};
    int16_t RangTreffer[13] = {};
    double Gewinn = 0;
};

struct TippHitSatz {
    int32_t Ziehung = 0;  // record number in the draw record file
    uint8_t Rang = 0;
    char Tippreihe[17] = {};
    char Ziehungszahlen[26] = {};
    char Trefferbild[26] = {};
    char Datum[10] = {};
    double Quote = 0;
};
#pragma pack(pop)
static_assert(sizeof(BilanzSatz) == 45);
static_assert(sizeof(HitSatz) == 45);
static_assert(sizeof(TippHitSatz) == 92);

namespace modTrefferbilanz {

inline constexpr int kKlassen = 13;
// In the tip folder.
inline constexpr const char* kHitsDatei = "HITS.$$$";
inline constexpr const char* kTippHitsDatei = "TIPPHITS.$$$";

// <list>.taf beside the list (never the list itself).
std::string BilanzDateiFuer(const std::string& listPath);

// --- opening a list ---

struct Aufbau {
    int64_t zeilen = 0;          // rows of the list
    int64_t anzahlTipps = 0;     // rows whose first number is above 0
    bool euroVorhanden = false;  // a row with a first Euro number above 0
    bool schreibfehler = false;  // the list was read, the balance file could not be written
    bool gestoppt = false;       // a step answered false: the balance file is as it was
};

// Writes one zeroed BilanzSatz per row of the list (numbers copied, Zeile =
// row) to `balancePath`, created anew; step(row, rows) every rows / 11 rows.
// False with a reason when the list cannot be read or the file written, and
// without one when a step, or `stop` (asked after each block read, taking
// no step), answered false.
bool BuildBalanceFile(const std::string& tipListPath, const std::string& balancePath, Aufbau& out,
                      const RunProgress& step = {}, std::string* error = nullptr, const RunProgress& stop = {});

// --- the evaluation ---

// Totals over all rows and draws; index 0 unused, 1..13 the classes. The
// money is summed in whole cents and shown from them.
struct Stand {
    std::array<int64_t, 14> RangTreffer{};
    std::array<int64_t, 14> RangCent{};
    int64_t SummeTreffer = 0;
    int64_t GesamtCent = 0;
    int64_t gewinnReihen = 0;  // records written to HITS.$$$
    // rows with a count beyond a record's 32,767 (kept there), the first one
    int64_t gekappt = 0;
    int32_t ersteGekappt = 0;
    // SummeTreffer and GesamtCent from the counts and cents.
    void Summieren();
};

struct Auswertung {
    std::string ziehungsDatei;
    std::string bilanzDatei;
    std::string hitsDatei;
    int32_t von = 1, bis = 0;   // record numbers; bis = von - 1 is an empty range
    // the first Eurojackpot draw records swap the 2+2 and 3+1 quotas; each
    // draw's classes are those of its day (2+0 only in EuroMillions draws
    // from 10.05.2011)
    lotterie::Lotterie lotterie = lotterie::Lotterie::EuroMillions;
    int32_t interval = 0;       // rows between two steps; 0: rows / ProgressStep(rows) + 1
    // before row `row` when it is a multiple of the interval or row 1, the
    // totals of the rows before it in the Stand, and with row 0 while the
    // draws' tables are set up; false stops (before row 2 with no file changed)
    RunProgress step;
};

enum class Ergebnis { Fertig, Abgebrochen, Fehler };

// The status text naming rows whose counts a record could not hold; empty
// when there are none.
std::string GekapptText(const Stand& s);

// Counts and sums every row of the balance file against the draws von..bis
// and rewrites the file (a stop keeps the records after the stop point as
// they were) and HITS.$$$ (always anew), each through a work file. A row is
// counted through its number table whatever it holds (0 and numbers above 50
// never hit). A number outside 1..50 or a Euro number outside 0..12 in a
// draw, a range ending before it starts and unreadable files give Fehler
// with a reason; neither file then changes.
Ergebnis EvaluateHitBalance(const Auswertung& a, Stand& stand, std::string* error = nullptr);

// A stopped run (here and in EvaluatePseudoDraws) returns once its steps are
// done; copying its later records and putting both files in place go on on a
// thread of their own. Open: that is still to be waited for. Abwarten waits
// for it (on the caller's thread: a window turns its loop around it) and
// gives its reason when it failed (neither file then changed); the next run
// and the opening of a list wait for it first.
bool StopNachlaufOffen();
std::string StopNachlaufAbwarten();

// --- money ---

struct Preise {
    double einsatz = 2.0;   // per row and draw
    double gebuehr = 0.35;  // per slip and draw
};

// Stake per row and fee per slip, by slip type.
struct Spielschein {
    std::string titel;  // " Eurojackpot-Trefferbilanz" / " EuroMillions-Trefferbilanz"
    Preise preise;
};
Spielschein SpielscheinFuer(const std::string& spielscheinTyp);

struct Bilanz {
    double AnzahlScheine = 0, EinsatzJeZiehung = 0, GebuehrenJeZiehung = 0, Gesamteinsatz = 0, GesamtGebuehren = 0,
           Gesamtkosten = 0, Gewinnsumme = 0, Spielergebnis = 0, Rueckfluss = 0;
};

struct BilanzEingabe {
    bool listeGeladen = false;
    int32_t anzahlZiehungen = 0;
    int64_t zeilen = 0;        // rows of the list
    int64_t anzahlTipps = 0;   // rows charged when zeilenArgument is 0
    int32_t zeilenArgument = 0;
    int32_t scheinTipps = 0;   // 0 counts as 1
    Preise preise;
    int64_t gesamtCent = 0;    // the winnings in whole cents
};

// Fills `b` (slips from the list's rows, stakes, fees, totals, result and
// return; the fees are not set against the winnings); false with `b`
// untouched when no list is loaded, the range is empty or the list has no
// rows. A stake of 0 keeps the earlier return.
bool ComputeBalance(const BilanzEingabe& in, Bilanz& b);

// "1.234,50 Euro" and the like.
std::string EuroText(double v);

// --- the report ---

struct Abschnitt {
    std::string text;  // may hold "\r\n"
    bool bold = false;
    bool underline = false;
    bool red = false;
};

struct ReportDaten {
    lotterie::Lotterie lotterie = lotterie::Lotterie::Eurojackpot;   // its title and its classes
    std::string datum;          // "dd.mm.yyyy"
    std::string tippliste;      // the list's path
    std::string von, bis;       // the range fields' texts
    int32_t anzahlZiehungen = 0;
    int64_t zeilen = 0;
    Bilanz bilanz;
    std::array<std::string, 13> klassen;   // the class captions " 1. Rang - 5+2", ...
    std::array<std::string, 14> treffer;   // 0 total, 1..13 as the window shows them
    std::array<std::string, 14> gewinne;   // 0 total, 1..13
    std::string programm;                  // file name without extension
    std::string version;
};

// The report as runs of equally styled text, laid out for a fixed-pitch
// font. A column widens for a value that needs it (at least one blank
// before every value), so any count and amount fits.
void Textausgabe(const ReportDaten& d, std::vector<Abschnitt>& out);
// The runs' text as one string.
std::string ReportText(const std::vector<Abschnitt>& runs);

// The class caption of line k (1..13) of the result panel: " 1. Rang - 5+2".
std::string KlassenText(int k);

// --- the quick marking ---

// "2-4" as the bounds of a hit range; nothing without a "-".
std::optional<std::pair<double, double>> Trefferbereich(const std::string& text);

// The report as rich text (Courier New, the runs' bold, underline and red)
// through a work file over `path`; false with a reason.
bool BerichtSpeichern(const std::vector<Abschnitt>& runs, const std::string& path, std::string* error = nullptr);
// The report file proposed for a list: "Beispiel.qxt" -> "Beispiel_BILANZ.doc"
// (the file name only).
std::string BerichtDateiFuer(const std::string& listPath);

// --- the chosen rows as a list ---

// Writes rows `zeilen` (1-based, in this order) of the list as a new list
// `ziel`, each record as stored, through a work file: a failure leaves no
// half list. False with a reason (unreadable list, a row outside it, `ziel`
// naming the list, a failed write).
bool ZeilenSpeichern(const std::string& liste, const std::vector<int32_t>& zeilen, const std::string& ziel,
                     std::string* error = nullptr);

// --- the detail view ---

// The class text of the detail view: " 9 (3+1)".
std::string RangText(int rang);

// A row as the hit view gives it: five numbers and two Euro numbers, each
// text split at single blanks.
struct Reihe {
    uint8_t Zahlen[5] = {0, 0, 0, 0, 0};
    uint8_t Eurozahlen[2] = {0, 0};
    std::string text;  // numbers text, a blank, Euro text
};
// Nothing unless the texts give exactly 5 and 2 values 0..255.
std::optional<Reihe> ReiheAus(const std::string& zahlenText, const std::string& euroText);

struct DetailAuftrag {
    std::string ziehungsDatei;
    int32_t von = 1, bis = 0;
    // as in Auswertung: the slot swap and each draw's classes by its day
    lotterie::Lotterie lotterie = lotterie::Lotterie::EuroMillions;
    std::string tippHitsDatei;
};
// Writes TIPPHITS.$$$ anew with one TippHitSatz per draw von..bis in which
// the row wins; `records` = their count. False with a reason when the draws
// cannot be read or the file written (it then stays as it was).
bool ShowRowDetails(const DetailAuftrag& a, const Reihe& reihe, int64_t& records, std::string* error = nullptr);
// The same against every row of a pseudo list: 5, 4 and 3 shared numbers
// give classes 3, 7 and 10, 2 shared numbers class 13 when `zweier`; no
// date, no Euro numbers, no quota.
bool ShowPseudoRowDetails(const std::string& pseudoListe, const Reihe& reihe, bool zweier,
                          const std::string& tippHitsDatei, int64_t& records, std::string* error = nullptr);

// --- pseudo draws ---

struct PseudoAuswertung {
    std::string pseudoListe;
    std::string bilanzDatei;
    std::string hitsDatei;
    bool invertiert = false;    // the pseudo list is the complement of the chosen one
    int32_t interval = 0;       // as Auswertung
    RunProgress step;
};
// Counts every row of the balance file against the rows of the pseudo list
// (5, 4 and 3 shared main numbers: classes 3, 7 and 10; after an inversion
// turned back per row: the row's counts over all combinations minus the
// count, so also a row with a repeated number gets its own), winnings 0, and
// writes both files as EvaluateHitBalance does. `pseudoZiehungen` = rows of
// the pseudo list. Fehler with a reason for an unreadable file or a number
// above 50 in the pseudo list; a count beyond a record is kept at 32,767
// there and named in the Stand (GekapptText).
Ergebnis EvaluatePseudoDraws(const PseudoAuswertung& a, Stand& stand, int32_t& pseudoZiehungen,
                             std::string* error = nullptr);

} // namespace modTrefferbilanz
