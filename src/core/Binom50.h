#pragma once
// C(n, k) for n = 0..50 and k = 0..5: the sizes and ranks of the sets of up
// to five numbers of 1..50.
#include <cstdint>

struct Binom50 {
    uint32_t v[51][6] = {};
    constexpr Binom50()
    {
        for (int n = 0; n <= 50; ++n) {
            v[n][0] = 1;
            for (int k = 1; k <= 5; ++k)
                v[n][k] = n == 0 ? 0 : v[n - 1][k - 1] + v[n - 1][k];
        }
    }
};
inline constexpr Binom50 kBinom50;
