/*
 * Pins the results of the bit-flag, prime, combination-count and pattern-row helpers with fixed
 * values. The flag tests view a 32-bit word as text or as positions counted from 1 at the low end,
 * and hold the rule that bit 31 can be read but a word containing it cannot be built. The pattern
 * tests split tab-separated rows with cells(), so they depend on cell positions as much as on
 * contents. No test shares state with another.
 */
#include "core/modFunktionen.h"
#include "core/modSubroutinen.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace test_FlagHelpers_cases {
namespace {

using namespace modFunktionen;
using namespace modSubroutinen;

TEST(FlagHelpers, BitTextsRoundTripAndRefuseBit31)
{
    EXPECT_EQ(LongToBitString(5), std::string(29, '0') + "101");
    // A negative word can be written as text but not read back: the same 32 ones make
    // BitStringToLong throw below.
    EXPECT_EQ(LongToBitString(-1), std::string(32, '1'));
    EXPECT_EQ(LongToBitString(1073741824), "01" + std::string(30, '0'));
    EXPECT_EQ(BitStringToLong(std::string(29, '0') + "101"), 5);
    EXPECT_EQ(BitStringToLong("1 0 1"), 5) << "blanks are ignored";
    EXPECT_EQ(BitStringToLong("0" + std::string(31, '1')), 2147483647);
    EXPECT_THROW(BitStringToLong(std::string(32, '1')), std::overflow_error);
    EXPECT_THROW(BitStringToLong("1" + std::string(31, '0')), std::overflow_error);
    for (int32_t v : {0, 1, 5, 1073741831, 2147483647})
        EXPECT_EQ(BitStringToLong(LongToBitString(v)), v);
}

TEST(FlagHelpers, SetTestAndCountFlags)
{
    EXPECT_EQ(SetFlagBit(31, 1, 0), 1073741824);
    EXPECT_EQ(SetFlagBit(1, 0, 1), 0);
    EXPECT_EQ(SetFlagBit(3, 1, 4), 4) << "setting a set flag changes nothing";
    // Flag p is worth 2^(p-1), so flag 7 is 64 and 1073741824 + 64 = 1073741888; flag 31 must
    // survive the change.
    EXPECT_EQ(SetFlagBit(7, 1, 1073741824), 1073741888);
    EXPECT_EQ(SetFlagBit(7, 0, 1073741888), 1073741824);
    EXPECT_THROW(SetFlagBit(32, 1, 0), std::overflow_error);
    EXPECT_THROW(SetFlagBit(1, 1, -1), std::overflow_error) << "a word with bit 31 cannot be rebuilt";

    // Reading reaches position 32, which SetFlagBit refuses; position 0 names no bit and reads as
    // unset.
    EXPECT_FALSE(IsFlagBitSet(0, -1));
    EXPECT_TRUE(IsFlagBitSet(32, -1));
    EXPECT_TRUE(IsFlagBitSet(31, 1073741831));
    EXPECT_TRUE(IsFlagBitSet(3, 1073741831));
    EXPECT_FALSE(IsFlagBitSet(4, 1073741831));

    EXPECT_EQ(CountFlagBits(0), 0);
    EXPECT_EQ(CountFlagBits(-1), 32);
    EXPECT_EQ(CountFlagBits(1073741831), 4);

    int32_t v = 5;
    Inc(v);
    Inc(v, 10);
    Dec(v, 3);
    EXPECT_EQ(v, 13);
}

TEST(NumberHelpers, PrimesAndKinds)
{
    for (int n : {2, 3, 5, 7, 47, 2118751})
        EXPECT_TRUE(IsPrimzahl(n)) << n;
    for (int n : {-7, 0, 1, 4, 9, 25, 49, 2118760})
        EXPECT_FALSE(IsPrimzahl(n)) << n;
    struct K { int32_t n; int kind; const char* text; };
    // Even is decided before prime, so 2 is "G" and not "P"; 1 is odd and not prime, hence "U".
    for (auto c : {K{2, 2, "G"}, K{1, 1, "U"}, K{2118760, 2, "G"}, K{7, 3, "P"}, K{9, 1, "U"}, K{12347, 3, "P"}}) {
        EXPECT_EQ(GetIdNrArt(c.n), c.kind) << c.n;
        EXPECT_EQ(GetIdNrArtText(c.n), c.text) << c.n;
    }
}

TEST(NumberHelpers, RowsOfASystem)
{
    // The counts are C(n - bank, k - bank): 10/2/5 gives C(8,3) = 56. A bank of k or more counts
    // as no bank, so 10/5/5 gives C(10,5) = 252, while a negative bank or k = 7 gives 0.
    struct Case { double n; int16_t bank, k; int32_t want; };
    const Case cases[] = {
        {10, 2, 5, 56}, {10, 0, 5, 252}, {5, 0, 5, 1}, {50, 0, 5, 2118760}, {10, 4, 5, 6},
        {10, 5, 5, 252}, {10, -1, 5, 0}, {10, 0, 7, 0}, {10, 1, 5, 126}, {10, 3, 5, 21},
        {10, 0, 6, 210}, {10, 2, 6, 70}, {10, 4, 6, 15}, {10, 9, 6, 210},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSystemTippAnzahl(c.n, c.bank, c.k), c.want) << c.n << "/" << c.bank << "/" << c.k;
}

// Splits at tabs and keeps empty cells, so n tabs give n + 1 cells and an empty row gives one.
std::vector<std::string> cells(const std::string& row)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t t = row.find('\t', start);
        out.push_back(row.substr(start, t == std::string::npos ? std::string::npos : t - start));
        if (t == std::string::npos)
            return out;
        start = t + 1;
    }
}

TEST(NumberHelpers, DecadePatternRow)
{
    auto all = cells(GetDekadenZeile("49 3 15 27 33", false));
    ASSERT_EQ(all.size(), 13u);
    // The distinct decades stand in ascending order in cell 7 minus their count: five fill cell 2,
    // three cell 4, one cell 6. Cells 8 to 12 mark decades 1 to 5, where 41 and 50 both belong to
    // the fifth.
    EXPECT_EQ(all, (std::vector<std::string>{"", "", "12345", "", "", "", "", "", "X", "X", "X", "X", "X"}));
    auto one = cells(GetDekadenZeile("01 02 03 04 05", true));
    EXPECT_EQ(one, (std::vector<std::string>{"", "", "", "", "", "", "1", "", "X", "", "", "", ""}));
    auto three = cells(GetDekadenZeile("1 25 50 41 2", false));
    EXPECT_EQ(three[4], "135");

    EXPECT_EQ(GetDekadenZeile("51 0", false), "\t\t\t\t\t") << "no number in range";
    EXPECT_EQ(GetDekadenZeile("", true), "\t\t\t\t\t");
    const int row[] = {3, 15, 27, 33, 49};
    EXPECT_EQ(GetDekadenZeile(std::span<const int>(row)), GetDekadenZeile("03 15 27 33 49", true));
}

TEST(NumberHelpers, FinalDigitPatternRow)
{
    auto tens = cells(GetEndziffernZeile("10 20 30 40 50", false));
    ASSERT_EQ(tens.size(), 16u);
    // Here the distinct final digits stand in cell 5 minus their count, and cells 6 to 15 mark
    // digits 0 to 9. An unused digit holds a blank, not an empty cell as in the decade row.
    EXPECT_EQ(tens, (std::vector<std::string>{"", "", "", "", "0", "", "X", " ", " ", " ", " ", " ", " ", " ", " ", " "}));
    auto mixed = cells(GetEndziffernZeile("01 13 23 37 40", false));
    EXPECT_EQ(mixed[1], "0137");
    EXPECT_EQ(mixed[6], "X");
    EXPECT_EQ(mixed[7], "X");
    EXPECT_EQ(mixed[8], " ");

    EXPECT_EQ(GetEndziffernZeile("", false), "\t\t\t\t\t");
    const int row[] = {1, 13, 23, 37, 40};
    EXPECT_EQ(GetEndziffernZeile(std::span<const int>(row)), GetEndziffernZeile("01 13 23 37 40", true));
    // The draw history appends the decade text directly: 16 + 13 - 1 cells
    EXPECT_EQ(cells(GetEndziffernZeile("01 13 23 37 40", false) + GetDekadenZeile("01 13 23 37 40", false)).size(), 28u);
}

} // namespace

} // namespace test_FlagHelpers_cases
