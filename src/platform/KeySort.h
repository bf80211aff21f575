#pragma once
// Rows sorted by number keys, stably: equal keys keep their order. A key's
// bits are sorted byte by byte, each part of the rows on a processor of its
// own, in time linear in the rows.
#include "platform/HugeArray.h"

#include <cstdint>

namespace keysort {

// a key's bits in the order of its value, and the row it belongs to
struct SortPair {
    uint64_t key;
    int32_t row;
};

// -0 ties with 0; no number (NaN) counts as -infinity. Descending: the
// bits flipped (~), equal keys still in their order.
uint64_t OrderedBits(double v);

// The pairs by their keys, in `a`; `spare` is memory to work in.
void RadixSort(HugeArray<SortPair>& a, HugeArray<SortPair>& spare);

} // namespace keysort
