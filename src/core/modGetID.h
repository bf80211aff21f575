#pragma once
// The combination index IdNr: the 1-based position of a sorted set of numbers
// in lexicographic order among all k-of-n combinations.
#include <cstdint>

namespace modGetID {

// Constant-time IdNr of five ascending numbers 1..50 (row loops).
int32_t IdNr5(const uint8_t z[5]);
// The five numbers of an IdNr 1..2,118,760; five zeros outside that range.
void ZahlenFromIdNr5(int32_t id, uint8_t z[5]);

} // namespace modGetID
