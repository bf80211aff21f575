#pragma once
// How well the standard scores of a step list would have picked: for every
// end draw its W best-scored numbers, the hit count in the draw after it and
// the rank positions of the hits, as the TAB rows of the hit grid. Qt-free.
#include "core/Records.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modTrefferanalyse {

// Columns of the hit grid: the numbers, a spacer, "0 T." .. "7 T.", a
// spacer, then one column per rank position.
constexpr int kErstePosition = 12;
inline int Spalten(int w)
{
    return 11 + w;
}

// Empty when W (the count of numbers per row) lies in 1..50, else the message.
std::string PruefeAnzahl(double w);

// The grid's rows: one per data line of the step list (newest first) until
// the row limit (Z + 1 rounded; below 2 no limit). A line whose pick holds
// fewer than two numbers or a number outside 1..50 gives no row; an end draw
// without a following draw gives the numbers and blanks only. `folgeSaetze`
// gets each row's record of the draw after its end draw.
std::vector<std::string> Analysieren(std::string_view stepText, std::span<const ZiehungSatz> ziehungen, int w,
                                     double z, std::string_view trefferMarke, std::string_view positionsMarke,
                                     std::vector<int32_t>* folgeSaetze = nullptr);

// The footers of columns 1..spalten: the counted marks ("X", "Y", "Z") per
// column, and for column 1 the listed and scored row counts.
std::vector<std::string> Fusstexte(const std::vector<std::string>& zeilen, int spalten);

// The 1-based record of the draw after a step-list line's end draw (its key
// + 2); 0 when the line has no key.
int32_t FolgeSatz(std::string_view zeile);
// "0987: Fr, 26.05.2023: 05 12 23 34 45  /03 09"
std::string Zielziehung(int32_t satz, const ZiehungSatz& z);

} // namespace modTrefferanalyse
