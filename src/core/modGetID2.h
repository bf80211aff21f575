#pragma once
// The second, independent combination-index table (gIdNrTabelleLong, 32-bit
// integers), so that a caller can hold a table for its own numbers in
// modGetID and the 5-of-50 table here at the same time. No inverse, no
// automatic rebuild: every failure throws modGetID::IdNrError.
#include "core/modGetID.h"

namespace modGetID2 {

// Rebuilds gIdNrTabelleLong for k of n; throws IdNrError(Overflow) when a
// value leaves the 32-bit range (9 or 10 of 50), and then leaves no table.
void BuildIdNrTabelle(int16_t k, int16_t n);

// Index of the numbers in `text` as given: split at single blanks, not sorted
// or checked (an empty part counts as 0); 0 for fewer than 2 or more than 10
// parts. Throws IdNrError without a table, on a read outside it, for a number
// beyond 16 bits or a sum beyond 32 bits.
int32_t GetIdNr(std::string_view text);

} // namespace modGetID2
