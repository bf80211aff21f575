/*
 * Pins the numbering of rows of five numbers from 1 to 50 in both directions. Rising rows are
 * counted in lexicographic order, so 1-2-3-4-5 is 1, 1-2-3-4-6 is 2 and 46-47-48-49-50 is 2118760,
 * and each id must give its row back. Zero is the answer for what is no row.
 */
#include "core/modGetID.h"

#include <cstring>

#include <gtest/gtest.h>

namespace test_IdNrFast_cases {
namespace {

TEST(IdNr5, KnownIndexesAndRoundTripOverAllRows)
{
    struct Case { uint8_t z[5]; int32_t id; };
    const Case cases[] = {{{1, 2, 3, 4, 5}, 1}, {{46, 47, 48, 49, 50}, 2118760}, {{6, 19, 30, 33, 39}, 1000000},
                          {{1, 2, 3, 4, 6}, 2}, {{3, 17, 22, 38, 41}, 540550}};
    for (const auto& c : cases)
        EXPECT_EQ(modGetID::IdNr5(c.z), c.id);
    int32_t n = 0;
    uint8_t z[5], back[5];
    for (z[0] = 1; z[0] <= 46; ++z[0])
        for (z[1] = z[0] + 1; z[1] <= 47; ++z[1])
            for (z[2] = z[1] + 1; z[2] <= 48; ++z[2])
                for (z[3] = z[2] + 1; z[3] <= 49; ++z[3])
                    for (z[4] = z[3] + 1; z[4] <= 50; ++z[4]) {
                        ++n;
                        ASSERT_EQ(modGetID::IdNr5(z), n);
                        modGetID::ZahlenFromIdNr5(n, back);
                        ASSERT_EQ(0, std::memcmp(z, back, 5)) << n;
                    }
    EXPECT_EQ(n, 2118760);
    // The ids just outside 1 to 2118760, and a negative one, must clear all five bytes. back still
    // holds 46 to 50 from the last round trip, so a call that left it alone would show a sum of
    // 240.
    for (int32_t bad : {0, -5, 2118761}) {
        modGetID::ZahlenFromIdNr5(bad, back);
        EXPECT_EQ(back[0] + back[1] + back[2] + back[3] + back[4], 0);
    }
}

TEST(IdNr5, ARowThatIsNoCombinationGivesZero)
{
    // damaged records: out of range, not rising, repeated, bytes past the table
    const uint8_t bad[][5] = {{0, 2, 3, 4, 5},     {1, 2, 3, 4, 51},   {1, 2, 3, 4, 255}, {5, 4, 3, 2, 1},
                              {1, 2, 2, 4, 5},     {255, 255, 255, 255, 255}, {46, 47, 48, 50, 49}};
    for (const auto& z : bad)
        EXPECT_EQ(modGetID::IdNr5(z), 0) << int(z[0]) << " " << int(z[1]) << " " << int(z[2]) << " " << int(z[3])
                                         << " " << int(z[4]);
}

} // namespace

} // namespace test_IdNrFast_cases
