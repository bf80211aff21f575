#pragma once
// The draws' columns, numbers and dates as the user's locale writes them,
// the draw record file and the quota statistics. Qt-free; the rows
// themselves live in draws::DrawHistory.
#include "core/Lotterie.h"
#include "core/Records.h"
#include "core/Zahlnotation.h"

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
// The fixed columns by what they hold; the slots' columns follow from 10 on.
enum class Spalte : int { Zhg = 1, Datum = 2, Z1 = 3, Z5 = 7, S1 = 8, S2 = 9, Gewinner1 = 10, Quote1 = 11, Letzte = kSpalten };
constexpr int Nr(Spalte s) { return static_cast<int>(s); }

std::string SpaltenKey(int spalte);                 // "zhg", "datum", "z1", "s1", "r1", "q1", ...
// "Zhg.", "Datum", "Z1", "E1" (EuroMillions "S1"), "Rang01", "Quote01", ...
std::string SpaltenCaption(int spalte, lotterie::Lotterie l);
int SpaltenBreite(int spalte);                      // default width in twips
// Caption of the quota column of `slot` with the class label ("Q06 = 3+2").
std::string QuotenCaptionMitKlasse(int slot, lotterie::Lotterie l);

using Zeile = std::vector<std::string>;             // kSpalten cell texts

// The cell of `row` that the draws grid shows in its column `spalte`. The
// grid's winner and quota columns hold the classes in slot order; the lines
// of the Eurojackpot draws up to 03.10.2014 hold 2+2 and 3+1 the other way
// round, so their two pairs change places on screen and are stored back
// where the line keeps them. Every other column is its own.
int ZellSpalte(const Zeile& row, int spalte, lotterie::Lotterie l);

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
// Amounts (winner counts, quotas) as the draws' cells and texts hold them:
// the locale's marks where the one reader (zahlnotation::LeseBetrag) reads
// them back the same, else its decimal mark without grouping.
zahlnotation::Notation ZellNotation();
std::string ZellGanz(double v);                     // "#,##0" in ZellNotation
std::string ZellBetrag(double v);                   // "#,##0.00" in ZellNotation
// A date "dd.mm.yyyy" (also "/" or "-" between, or "yyyy-mm-dd"); none
// for a year not written with four digits, whose words `grund` gets when the
// text is a date but for its year.
std::optional<std::chrono::year_month_day> LeseDatum(std::string_view text, std::string* grund = nullptr);
std::string FormatDatum(std::chrono::year_month_day d);   // "dd.mm.yyyy"

// --- the draw record file -------------------------------------------------
// Writes the records as the draw record file (work file + rename) and
// removes the ".dax" file beside it. False with a reason when the file could
// not be written.
bool SchreibeZiehungsDatei(const std::string& path, const std::vector<ZiehungSatz>& saetze, std::string* fehler);

// Path of the ".dax" file beside a draw record file.
std::string DaxPfad(const std::string& ziehungsDatei);

// --- quota statistics ----------------------------------------------------
// Fills stats[measure][class] over records von..bis (0 = first / last) of
// the draw record file of lottery `l`; see gQuotenStatistik. A class counts
// only in the draws that had it (Gewinnklassen::Anzahl of the draw's day).
void Durchschnitt(const std::string& ziehungsDatei, int32_t von, int32_t bis, lotterie::Lotterie l, double stats[6][14]);

// --- small formatting helpers shared with the draw history ---------------
std::string Zweistellig(int n);                     // "07"
std::string FormatZahl(double v, int nachkomma);    // locale grouping, `nachkomma` decimals
double RundeGerade(double v);                       // to the nearest, halves to even
char TausenderZeichen();                            // gTausenderTrenner, "." when unset
std::string_view TausenderTrenner();                // the same, whole when it takes several bytes
char DezimalZeichen();                              // gDezimalTrenner, "," when unset

} // namespace modZiehungsDaten
