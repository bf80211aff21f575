#pragma once
// The column value of a combination: how its crosses crowd into the columns
// of the slip's number field (1 = five columns, 2 = one pair, 22 = two
// pairs, 3, 32, 4, 5 = all in one column; 0 for anything else).
#include <cstdint>
#include <string_view>
#include <vector>

namespace ModSpaltenLayout {

int16_t GetSpaltenWert(std::string_view zahlenText, int16_t layoutTyp);
int16_t GetSpaltenWert(const std::vector<int>& zahlen, int16_t layoutTyp);

} // namespace ModSpaltenLayout
