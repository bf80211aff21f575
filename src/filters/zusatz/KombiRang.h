#pragma once
// The IdNr of k ascending numbers of 1..50 (k = 2..5): their 1-based place
// in lexicographic order among all combinations of k of 50 («01 02» = 1,
// «49 50» = 1,225). Pure arithmetic over the hit counter's rank, so no
// shared index table is built or changed.
#include "core/modTrefferzaehlung.h"

#include <array>
#include <cstdint>

namespace kombirang {

// C(50, k) for k = 0..5.
inline constexpr std::array<int32_t, 6> kAnzahl = {1, 50, 1225, 19600, 230300, 2118760};

// Lexicographic order of a is the reverse of the hit counter's order of
// the mirrored numbers 51 - a, read from the back.
inline int32_t IdNr(const uint8_t* ascending, int k)
{
    uint8_t mirrored[5];
    for (int i = 0; i < k; ++i)
        mirrored[i] = static_cast<uint8_t>(51 - ascending[k - 1 - i]);
    return kAnzahl[static_cast<size_t>(k)] - static_cast<int32_t>(modTrefferzaehlung::Rang(mirrored, k));
}

// True when the k numbers are 1..50 and strictly ascending.
inline bool Gueltig(const uint8_t* ascending, int k)
{
    for (int i = 0; i < k; ++i)
        if (ascending[i] < 1 || ascending[i] > 50 || (i > 0 && ascending[i] <= ascending[i - 1]))
            return false;
    return true;
}

} // namespace kombirang
