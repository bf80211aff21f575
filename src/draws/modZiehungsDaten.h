#pragma once
// The draw history: the draws-and-quotas text file (QXZQ2.TXT / RZZQ.TXT),
// its rows as the draws grid shows them, the draw record file built from
// them and the quota statistics. Qt-free; the main window's draws view is a
// thin layer over this.
#include "core/Records.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modZiehungsDaten {

// 35 columns: draw number, date, Z1..Z5, S1, S2, then per prize-class slot
// the winner count and the quota. Columns are numbered from 1.
constexpr int kSpalten = 35;
constexpr int kSlots = 13;
constexpr int SpalteGewinner(int slot) { return 8 + 2 * slot; }
constexpr int SpalteQuote(int slot) { return 9 + 2 * slot; }

std::string SpaltenKey(int spalte);                 // "zhg", "datum", "z1", "s1", "r1", "q1", ...
std::string SpaltenCaption(int spalte);             // "Zhg.", "Datum", "Z1", "Rang01", "Quote01", ...
int SpaltenBreite(int spalte);                      // default width in twips
// Caption of the quota column of `slot` with the class label ("Q06 = 3+2").
std::string QuotenCaptionMitKlasse(int slot, std::string_view lotterie);

using Zeile = std::vector<std::string>;             // kSpalten cell texts

// --- numbers and dates as the user's locale writes them ---------------------
// gTausenderTrenner / gDezimalTrenner give the separators.
bool IstZahl(std::string_view text);                // a number by the locale's rules
std::optional<double> LeseZahl(std::string_view text);
// Leading number: read up to the first character that cannot belong to a
// number, "." as decimal point; 0 when there is none.
double FuehrendeZahl(std::string_view text);
bool HatFuehrendeZahl(std::string_view text);
std::string FormatGanz(double v);                   // "#,##0"
std::string FormatBetrag(double v);                 // "#,##0.00"
std::optional<std::chrono::year_month_day> LeseDatum(std::string_view text);
std::string FormatDatum(std::chrono::year_month_day d);   // "dd.mm.yyyy"

// --- the text file -------------------------------------------------------
// Rows of a draws text file as the grid shows them, formatted for the
// `anzKlassen` slots in use (12 Eurojackpot, 13 EuroMillions). The last
// line counts with or without its line end; blank lines are dropped.
std::vector<Zeile> ParseZQText(std::string_view text, int anzKlassen);
// One line per row: the cells joined by ";", trimmed, CR LF.
std::string ZQText(const std::vector<Zeile>& rows);

// --- the draw record file -------------------------------------------------
struct Fehler {
    int zeile = 0;          // draw number (1-based row)
    int spalte = 0;
    std::string meldung;    // the user's message
};
// Converts one grid row into a record. A cell that cannot be converted, a
// main number outside 1..50, a Euro number outside 1..gAnzStars, a missing
// or repeated number gives an error naming the draw and the field; `out` is
// then undefined.
std::optional<Fehler> ZeileZuSatz(const Zeile& row, int zeileNr, ZiehungSatz& out);
std::optional<Fehler> ZeilenZuSaetzen(const std::vector<Zeile>& rows, std::vector<ZiehungSatz>& out);
// The checks of ZeileZuSatz over every line of a whole draws text (as read
// from the file or fetched): the first bad draw and field, or none.
std::optional<Fehler> PruefeZQText(std::string_view text, int anzKlassen);

// Writes the records as the draw record file (work file + rename), removes
// the ".dax" file beside it and rebuilds the sorted copy. False with a
// reason when the file could not be written.
bool SchreibeZiehungsDatei(const std::string& path, const std::vector<ZiehungSatz>& saetze, std::string* fehler);

// Path of the ".dax" file beside a draw record file.
std::string DaxPfad(const std::string& ziehungsDatei);

// --- quota statistics ----------------------------------------------------
// Fills stats[measure][slot] over records von..bis (0 = first / last) of
// the draw record file; see gQuotenStatistik.
void Durchschnitt(const std::string& ziehungsDatei, int32_t von, int32_t bis, double stats[6][14]);

// --- editing the grid ------------------------------------------------------
struct Pruefung {
    bool gueltig = true;          // false: restore the remembered text
    std::string zellText;         // the cell's text when valid
    bool wiederholung = false;    // a repeated number in the new row: cell emptied
};
// Checks the entry `t` for row r (1-based), column c, given the row's cells,
// the text the cell had when editing began and whether the row is the new
// row being added.
Pruefung PruefeEingabe(const Zeile& row, int r, int c, const std::string& t, const std::string& gemerkt, bool neueZeile);
// True when every main number is 1..50 and every Euro number 1..gAnzStars.
bool NeueZeileVollstaendig(const Zeile& row);

// Estimates for the empty (or zero) quotas of slots 1 to 3 from the payout of
// slot 5; true when a cell changed.
bool MakePrizeQuoten(std::vector<Zeile>& rows);

} // namespace modZiehungsDaten
