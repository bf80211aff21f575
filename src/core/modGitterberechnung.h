#pragma once
// The number field of the betting slip: where each number 1..50 sits for a
// number-field layout type, and the grid value of a combination (occupied
// rows times occupied columns).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modGitterberechnung {

// Row and column (from 1) of number n for the layout type; false when the
// type has no grid (0, 6, 7 and every type but 1-5 and 8) or n is not 1..50.
bool Zelle(int layoutTyp, int n, int& zeile, int& spalte);
inline bool HatGitter(int layoutTyp)
{
    return (layoutTyp >= 1 && layoutTyp <= 5) || layoutTyp == 8;
}

// The numbers of a text: decimal whole numbers separated by blanks or
// commas; every piece is read (an empty or non-numeric piece gives 0, which
// sits nowhere on the field).
std::vector<int> ZahlenAusText(std::string_view zahlenText);
// The numbers as text: decimal without leading zeros, single blanks.
std::string ZahlenText(const uint8_t* zahlen, int anzahl);

// Occupied rows times occupied columns; 0 on a type without a grid.
int16_t GridValue(std::string_view zahlenText, int16_t layoutTyp);
int16_t GridValue(const std::vector<int>& zahlen, int16_t layoutTyp);

} // namespace modGitterberechnung
