#include "core/modGetID.h"

#include <array>

namespace modGetID {

namespace {
// kBinom[n][k] = n over k for n <= 50, k <= 5
constexpr auto kBinom = [] {
    std::array<std::array<int32_t, 6>, 51> b{};
    for (int n = 0; n <= 50; ++n) {
        b[n][0] = 1;
        for (int k = 1; k <= 5; ++k)
            b[n][k] = n == 0 ? 0 : b[n - 1][k - 1] + b[n - 1][k];
    }
    return b;
}();

// combinations of 5 of 50 that come before the first whose i-th number
// (0-based) is v, given the previous number p
constexpr auto kOffset = [] {
    // kOff[i][v] = number of sets whose i-th element lies in (i+1 .. v-1),
    // counted with the remaining 4-i elements above it
    std::array<std::array<int32_t, 52>, 5> o{};
    for (int i = 0; i < 5; ++i) {
        int rest = 4 - i;
        int32_t acc = 0;
        for (int v = 1; v <= 51; ++v) {
            o[i][v] = acc;
            if (v <= 50)
                acc += kBinom[50 - v][rest];
        }
    }
    return o;
}();
} // namespace

int32_t IdNr5(const uint8_t z[5])
{
    // sets before this one: for each position, those with a smaller number
    // there (above the previous number) and the same numbers before it
    int32_t id = 1;
    int prev = 0;
    for (int i = 0; i < 5; ++i) {
        id += kOffset[i][z[i]] - kOffset[i][prev + 1];
        prev = z[i];
    }
    return id;
}

void ZahlenFromIdNr5(int32_t id, uint8_t z[5])
{
    if (id < 1 || id > 2118760) {
        for (int i = 0; i < 5; ++i)
            z[i] = 0;
        return;
    }
    int32_t rest = id - 1;
    int v = 1;
    for (int i = 0; i < 5; ++i) {
        int remaining = 4 - i;
        while (rest >= kBinom[50 - v][remaining]) {
            rest -= kBinom[50 - v][remaining];
            ++v;
        }
        z[i] = static_cast<uint8_t>(v);
        ++v;
    }
}

} // namespace modGetID
