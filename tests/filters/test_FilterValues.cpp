/*
 * Checks the filter values of five-number combinations against fixed tables. FilterValue picks a
 * filter by its number, while F08 and F15 are called directly with an id, F10 and F12 with the
 * numbers alone. F10 and F12 also depend on the global gTippfeldLayout, so their test sets it
 * before each pair of calls and puts it back to 0 at the end.
 */
#include "core/Globals.h"
#include "filters/modGetFilterFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace test_FilterValues_cases {
using namespace modGetFilterFile;

namespace {

struct Case {
    std::array<uint8_t, 5> zahlen;
    std::map<int, int> werte;   // filter number -> value
};

TEST(FilterValues, KnownCombinationsInAscendingAndDrawnOrder)
{
    // Filters 8, 10, 12 and 15 are not in the maps because they depend on an id or on the layout;
    // the tests below cover them. The values of filter 7 are the sums, such as 3+14+15+27+41 =
    // 100.
    const Case cases[] = {
        {{1, 2, 3, 4, 5},
         {{1, 0}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {6, 4}, {7, 15}, {9, 1}, {11, 5}, {13, 5}, {14, 3}}},
        {{46, 47, 48, 49, 50},
         {{1, 5}, {2, 3}, {3, 4}, {4, 3}, {5, 1}, {6, 4}, {7, 240}, {9, 1}, {11, 5}, {13, 5}, {14, 1}}},
        {{3, 14, 15, 27, 41},
         {{1, 2}, {2, 1}, {3, 2}, {4, 1}, {5, 4}, {6, 0}, {7, 100}, {9, 1}, {11, 2}, {13, 39}, {14, 2}}},
        {{1, 11, 21, 31, 41}, {{5, 5}, {9, 5}, {6, 4}, {11, 0}}},
        {{1, 3, 5, 10, 20}, {{6, 2}}},
        {{1, 2, 3, 5, 6}, {{11, 32}}},
        {{1, 2, 4, 5, 7}, {{11, 22}, {6, 2}}},
        {{10, 20, 30, 40, 50}, {{11, 0}, {9, 5}, {4, 5}, {2, 5}}},
        {{1, 2, 3, 10, 11}, {{11, 32}, {6, 3}}},
        {{1, 2, 3, 4, 10}, {{11, 4}, {6, 3}}},
    };
    for (const auto& c : cases) {
        auto drawn = c.zahlen;
        std::reverse(drawn.begin(), drawn.end());
        // Reversing alone would leave the row sorted downwards. With the swap 1 2 3 4 5 becomes 5
        // 2 3 4 1, which is sorted neither way.
        std::swap(drawn[1], drawn[3]);
        for (const auto& [n, wert] : c.werte) {
            EXPECT_EQ(FilterValue(n, c.zahlen.data(), 0), wert) << "F" << n << " of " << int(c.zahlen[0]) << "...";
            // a draw gives the value stored for its combination
            EXPECT_EQ(FilterValue(n, drawn.data(), 0), wert) << "F" << n << " drawn " << int(drawn[0]) << "...";
        }
    }
}

TEST(FilterValues, IdNrKindAndLastDigit)
{
    // Even ids give f08 = 2, the prime 2 included; odd primes such as 13 and 1000003 give 3, the
    // other odd ids 1.
    const struct { int32_t id; int f08, f15; } cases[] = {
        {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {9, 1, 9}, {10, 2, 0}, {13, 3, 3},
        {999999, 1, 9}, {1000003, 3, 3}, {2118759, 1, 9}, {2118760, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterValueF08(c.id), c.f08) << c.id;
        EXPECT_EQ(FilterValueF15(c.id), c.f15) << c.id;
    }
}

TEST(FilterValues, GridAndColumnFollowTheSlipLayout)
{
    const uint8_t erste[5] = {1, 2, 3, 4, 5}, letzte[5] = {46, 47, 48, 49, 50}, spalte[5] = {1, 6, 11, 16, 21};
    // The layout decides as much as the numbers: 1 6 11 16 21 gives 5 and 5 under layout 3 but 6
    // and 32 under layout 8, and layouts 0 and 7 give 0.
    const struct { int16_t layout; const uint8_t* z; int f10, f12; } cases[] = {
        {3, erste, 5, 1}, {8, erste, 5, 1}, {3, letzte, 5, 1}, {8, letzte, 5, 1}, {1, erste, 5, 5},
        {3, spalte, 5, 5}, {8, spalte, 6, 32}, {0, erste, 0, 0}, {7, spalte, 0, 0},
    };
    for (const auto& c : cases) {
        gTippfeldLayout = c.layout;
        EXPECT_EQ(FilterValueF10(c.z), c.f10) << c.layout << " " << int(c.z[0]);
        EXPECT_EQ(FilterValueF12(c.z), c.f12) << c.layout << " " << int(c.z[0]);
    }
    gTippfeldLayout = 0;
}

TEST(FilterValues, ReservedFiltersAreZero)
{
    const uint8_t z[5] = {7, 19, 23, 38, 44};
    // The id is not zero, so a reserved filter that let it through would fail here.
    for (int n = 16; n <= 30; ++n)
        EXPECT_EQ(FilterValue(n, z, 12345), 0) << n;
}

} // namespace

} // namespace test_FilterValues_cases
