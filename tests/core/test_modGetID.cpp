/*
 * Checks the ranking of k-of-n number sets, from text to index and back, against known indexes and
 * a plain enumeration. Both modules read a global table of counts, gIdNrTabelle for modGetID and
 * gIdNrTabelleLong for modGetID2, so the table built last decides the result. After a read outside
 * its table modGetID builds the one for 5 of 50 and tries once more, while modGetID2 throws. The
 * fixture resets the globals around every case, since a left-over table would change the next one.
 */
#include "TestEnv.h"
#include "core/Globals.h"
#include "core/modGetID.h"
#include "core/modGetID2.h"
#include "core/modFunktionen.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace test_modGetID_cases {
using modGetID::IdNrError;

namespace {

class CombinationIndex : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

std::string text(const std::vector<int>& z, bool twoDigits)
{
    std::string s;
    char buf[8];
    for (int v : z) {
        std::snprintf(buf, sizeof buf, twoDigits ? "%02d" : "%d", v);
        s += (s.empty() ? "" : " ") + std::string(buf);
    }
    return s;
}

// Every k-of-n set in lexicographic order.
void forEachCombination(int k, int n, const std::function<void(const std::vector<int>&)>& f)
{
    std::vector<int> z(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i)
        z[static_cast<size_t>(i)] = i + 1;
    for (;;) {
        f(z);
        int i = k - 1;
        // Place i can go no higher than n - k + i + 1, so this passes over the places that are at
        // their end. For 3 of 5, the set 1 4 5 stops at i = 0; the 1 becomes 2 and the loop below
        // refills the rest to 2 3 4.
        while (i >= 0 && z[static_cast<size_t>(i)] == n - k + i + 1)
            --i;
        if (i < 0)
            return;
        ++z[static_cast<size_t>(i)];
        for (int j = i + 1; j < k; ++j)
            z[static_cast<size_t>(j)] = z[static_cast<size_t>(j - 1)] + 1;
    }
}

// T(m, x) counts the sets passed over while place m runs from m to x - 1. T(1, 2) = C(49, 4) =
// 211876 sets begin with 1; T(1, 3) adds the C(48, 4) = 194580 that begin with 2. The first place
// can't exceed 46, so T(1, 47) stays 0.
TEST_F(CombinationIndex, TableFor5Of50HoldsTheCountsBelowEachNumber)
{
    modGetID::BuildIdNrTabelle(5, 50);
    const auto& t = gIdNrTabelle;
    // The table has two rows and two columns more than k and n, so row 0 and row k + 1 can be read
    // and give 0.
    EXPECT_EQ(t.rows, 7);
    EXPECT_EQ(t.cols, 52);
    struct Case { int m, x; double v; };
    for (Case c : {Case{1, 2, 211876}, {1, 3, 406456}, {1, 46, 2118759}, {1, 47, 0}, {5, 6, 1}, {5, 50, 45},
                   {5, 51, 0}, {4, 49, 1080}, {0, 10, 0}, {6, 10, 0}, {3, 3, 0}})
        EXPECT_EQ(t(c.m, c.x), c.v) << "T(" << c.m << ", " << c.x << ")";
    modGetID2::BuildIdNrTabelle(5, 50);
    for (int m = 0; m < 7; ++m)
        for (int x = 0; x < 52; ++x)
            ASSERT_EQ(gIdNrTabelleLong(m, x), t(m, x));
}

TEST_F(CombinationIndex, GetIdNrNormalisesTheText)
{
    modGetID::BuildIdNrTabelle(5, 50);
    struct Case { const char* text; double id; };
    for (Case c : {Case{"1 2 3 4 5", 1}, {"46 47 48 49 50", 2118760}, {"6 19 30 33 39", 1000000},
                   {"05 04 03 02 01", 1}, {"1 1 2 3 4 5", 1}, {"0 1 2 3 4 5", 1}, {"  1  2 3 4 5  ", 1},
                   {"1 2 3 4 51 6", 2}, {"1 2 3 4 x 5", 1}, {"1 2 3 4 5.5", 2}, {"1 2 3 4 6.5", 2},
                   {"1 2 3 4 6abc", 2}, {"1 2 3 4 &H6", 2}, {"1 2 3 4 0.6E1", 2}, {"1 2 3 4 +6", 2},
                   {"7", 0}, {"", 0}, {"1 2 3 4 5 6 7 8 9 10 11", 0}})
        EXPECT_EQ(modGetID::GetIdNr(c.text), c.id) << '"' << c.text << '"';
}

// Indexes run from 1 to C(50, 5) = 2118760, and one outside gives five zeros in the chosen width.
// The 46 sets that begin 1 2 3 4 come first, so index 47 is 1 2 3 5 6.
TEST_F(CombinationIndex, GetZahlenFromIdNrOver5Of50)
{
    modGetID::BuildIdNrTabelle(5, 50);
    struct Case { double id; bool two; const char* zahlen; };
    for (Case c : {Case{1, true, "01 02 03 04 05"}, {2, true, "01 02 03 04 06"}, {46, false, "1 2 3 4 50"},
                   {47, false, "1 2 3 5 6"}, {2118760, false, "46 47 48 49 50"}, {1000000, false, "6 19 30 33 39"},
                   {0, true, "00 00 00 00 00"}, {-3, false, "0 0 0 0 0"}, {2118761, false, "0 0 0 0 0"},
                   {1e12, true, "00 00 00 00 00"}})
        EXPECT_EQ(modGetID::GetZahlenFromIdNr(5, 50, c.id, c.two), c.zahlen) << c.id;
}

// The rank of every k-of-n set, both ways and in both tables, against a
// plain enumeration.
TEST_F(CombinationIndex, EveryKOfNSetHasItsLexicographicRank)
{
    struct Case { int k, n; };
    for (Case c : {Case{2, 50}, {3, 20}, {4, 16}, {5, 12}, {5, 50}, {6, 13}, {7, 14}, {8, 15}, {9, 14}, {10, 14}}) {
        modGetID::BuildIdNrTabelle(static_cast<int16_t>(c.k), static_cast<int16_t>(c.n));
        modGetID2::BuildIdNrTabelle(static_cast<int16_t>(c.k), static_cast<int16_t>(c.n));
        double rank = 0;
        forEachCombination(c.k, c.n, [&](const std::vector<int>& z) {
            ++rank;
            ASSERT_EQ(modGetID::GetIdNr(text(z, false)), rank) << text(z, false);
            ASSERT_EQ(modGetID2::GetIdNr(text(z, true)), rank) << text(z, true);
            ASSERT_EQ(modGetID::GetZahlenFromIdNr(static_cast<int16_t>(c.k), static_cast<int16_t>(c.n), rank, true),
                      text(z, true));
        });
        // the table was never rebuilt on the way
        EXPECT_EQ(gIdNrTabelle.rows, c.k + 2);
        EXPECT_EQ(gIdNrTabelle.cols, c.n + 2);
    }
}

TEST_F(CombinationIndex, LastIndexesOfTheSmallerTables)
{
    struct Case { int k, n; const char* text; double id; };
    // In 2 of 50, 49 sets begin with 1, so "1 50" has index 49 and "2 3" index 50. A last set has
    // the number of all sets as its index.
    for (Case c : {Case{2, 50, "1 2", 1}, {2, 50, "1 50", 49}, {2, 50, "2 3", 50}, {2, 50, "49 50", 1225},
                   {3, 50, "48 49 50", 19600}, {4, 50, "47 48 49 50", 230300}, {5, 12, "8 9 10 11 12", 792},
                   {10, 50, "41 42 43 44 45 46 47 48 49 50", 10272278170.0}}) {
        modGetID::BuildIdNrTabelle(static_cast<int16_t>(c.k), static_cast<int16_t>(c.n));
        EXPECT_EQ(modGetID::GetIdNr(c.text), c.id) << c.text;
        EXPECT_EQ(modGetID::GetZahlenFromIdNr(static_cast<int16_t>(c.k), static_cast<int16_t>(c.n), c.id, false),
                  c.text);
    }
}

TEST_F(CombinationIndex, OneRecoveryBuilds5Of50)
{
    // no table yet: both directions build it
    EXPECT_EQ(modGetID::GetIdNr("6 19 30 33 39"), 1000000);
    EXPECT_EQ(gIdNrTabelle.rows, 7);
    ResetGlobals();
    EXPECT_EQ(modGetID::GetZahlenFromIdNr(5, 50, 1000000, false), "6 19 30 33 39");
    EXPECT_EQ(gIdNrTabelle.cols, 52);

    // a table for 2 of 50 cannot serve five numbers: rebuilt, right rank
    modGetID::BuildIdNrTabelle(2, 50);
    // A table for 2 of 50 has rows 0 to 3, so the fourth number already reads outside it.
    EXPECT_EQ(modGetID::GetIdNr("1 2 3 5 6"), 47);
    EXPECT_EQ(gIdNrTabelle.rows, 7);

    // a table for 5 of 12 serves them without a failed read: rank among 5 of 12
    modGetID::BuildIdNrTabelle(5, 12);
    // Eight sets of 5 of 12 begin 1 2 3 4, with 5 to 12 as the last number, so this one is the
    // ninth; over 5 of 50 the same text gives 47.
    EXPECT_EQ(modGetID::GetIdNr("1 2 3 5 6"), 9);
    EXPECT_EQ(gIdNrTabelle.cols, 14);
    // ... but not a number beyond its last column
    EXPECT_EQ(modGetID::GetIdNr("1 2 3 5 14"), modGetID::IdNr5(std::array<uint8_t, 5>{1, 2, 3, 5, 14}.data()));
    EXPECT_EQ(gIdNrTabelle.cols, 52);

    // the inverse over a table for smaller n recovers the same way
    modGetID::BuildIdNrTabelle(5, 12);
    EXPECT_EQ(modGetID::GetZahlenFromIdNr(5, 50, 2118760, false), "46 47 48 49 50");
}

// If the read fails on the rebuilt table too, IdNrError goes to the caller and the 5-of-50 table
// stays loaded. The inverse for index 5 has four sets to pass over: T(5, 9) = 4 puts 9 in the
// fifth place, and 10 and 11 follow without a count.
TEST_F(CombinationIndex, SecondFailureReachesTheCaller)
{
    modGetID::BuildIdNrTabelle(10, 50);
    // seven numbers over the rebuilt 5-of-50 table still read outside it
    modGetID::BuildIdNrTabelle(2, 50);
    EXPECT_THROW(modGetID::GetIdNr("1 2 3 4 5 6 7"), IdNrError);
    EXPECT_EQ(gIdNrTabelle.rows, 7);
    // six numbers only reach the empty row below the table: no failure
    EXPECT_EQ(modGetID::GetIdNr("1 2 3 4 5 6"), 1);
    struct Case { int k, n; double id; };
    // seven of 50: a walk that reaches row 7 fails, one that ends before it not
    EXPECT_EQ(modGetID::GetZahlenFromIdNr(7, 50, 5, false), "1 2 3 4 9 10 11");
    for (Case c : {Case{7, 50, 2118761}, {12, 50, 1}, {5, 60, 2118761}}) {
        try {
            modGetID::GetZahlenFromIdNr(static_cast<int16_t>(c.k), static_cast<int16_t>(c.n), c.id, false);
            ADD_FAILURE() << c.k << " of " << c.n;
        } catch (const IdNrError& e) {
            EXPECT_EQ(e.kind, IdNrError::Subscript);
        }
    }
    // a value that rounds to 51 is dropped as the common form of a row drops
    // it: both see the same four numbers, and no table read fails
    modGetID::BuildIdNrTabelle(5, 50);
    for (const char* text : {"1 2 3 4 50.7", "50.6 1 2 3 4"}) {
        EXPECT_EQ(modFunktionen::NormalizeTippText(text), "01 02 03 04") << text;
        EXPECT_EQ(modGetID::GetIdNr(text), modGetID::GetIdNr("1 2 3 4")) << text;
    }
}

// C(50, 10) = 10272278170 is exact in a double but too big for the 32-bit counts of modGetID2.
// There C(50, 8) = 536878650 still fits, while C(50, 9) = 2505433700 is past the limit of
// 2147483647.
TEST_F(CombinationIndex, Counts10Of50AndFailsBeyond32Bits)
{
    modGetID::BuildIdNrTabelle(10, 50);
    EXPECT_EQ(gIdNrTabelle(1, 41) + 1, 10272278170.0);

    modGetID2::BuildIdNrTabelle(8, 50);
    EXPECT_EQ(modGetID2::GetIdNr("43 44 45 46 47 48 49 50"), 536878650);
    for (int k : {9, 10}) {
        try {
            modGetID2::BuildIdNrTabelle(static_cast<int16_t>(k), 50);
            ADD_FAILURE() << k << " of 50 built";
        } catch (const IdNrError& e) {
            EXPECT_EQ(e.kind, IdNrError::Overflow);
        }
        EXPECT_EQ(gIdNrTabelleLong.rows, 0) << "no half-built table is left";
        EXPECT_THROW(modGetID2::GetIdNr("1 2 3 4 5"), IdNrError);
    }
}

// modGetID2 neither sorts the numbers nor rebuilds a table. In the last check the numbers 2 0 3
// add T(1, 2) = 211876 for the first place and subtract T(2, 3) = C(48, 3) = 17296 for the second,
// because each place counts from one above the number before it.
TEST_F(CombinationIndex, SecondTableTakesTheTextAsGiven)
{
    EXPECT_THROW(modGetID2::GetIdNr("1 2 3 4 5"), IdNrError) << "no table yet";
    modGetID2::BuildIdNrTabelle(5, 50);
    modGetID::BuildIdNrTabelle(5, 12);
    struct Case { const char* text; int32_t id; };
    for (Case c : {Case{"1 2 3 4 5", 1}, {" 46 47 48 49 50 ", 2118760}, {"1 2 3 4 5.5", 2}, {"7", 0}, {"", 0}})
        EXPECT_EQ(modGetID2::GetIdNr(c.text), c.id) << c.text;
    EXPECT_NE(modGetID2::GetIdNr("5 4 3 2 1"), 1) << "not sorted";
    EXPECT_NE(modGetID2::GetIdNr("5 4 3 2 1"), modGetID::GetIdNr("5 4 3 2 1"));
    // the other module's table was left alone
    EXPECT_EQ(gIdNrTabelle.cols, 14);
    struct Bad { const char* text; IdNrError::Kind kind; };
    // The columns end at 51, so 52 and -1 lie outside; 40000 exceeds 16 bits, and a seventh number
    // needs row 7.
    for (Bad b : {Bad{"1 2 3 4 52", IdNrError::Subscript},
                  {"-1 2 3 4 5", IdNrError::Subscript}, {"40000 1 2 3 4", IdNrError::Overflow},
                  {"1 2 3 4 5 6 7", IdNrError::Subscript}}) {
        try {
            modGetID2::GetIdNr(b.text);
            ADD_FAILURE() << b.text;
        } catch (const IdNrError& e) {
            EXPECT_EQ(e.kind, b.kind) << b.text;
        }
    }
    // two blanks give an empty part, taken as 0: the numbers 2 0 3
    EXPECT_EQ(modGetID2::GetIdNr("2  3"), 1 + 211876 - 17296);
}

// A table has k + 2 rows, so k = -2 would leave none. In 50 of 50 no set comes before the only
// one, so all counts are 0.
TEST_F(CombinationIndex, ImpossibleTablesFailAndEmptyOnesReadZero)
{
    EXPECT_THROW(modGetID::BuildIdNrTabelle(-2, 50), IdNrError);
    EXPECT_THROW(modGetID::BuildIdNrTabelle(10000, 10000), IdNrError);
    for (auto [k, n] : {std::pair{0, 50}, {50, 50}, {60, 50}}) {
        modGetID::BuildIdNrTabelle(static_cast<int16_t>(k), static_cast<int16_t>(n));
        for (double v : gIdNrTabelle.werte)
            ASSERT_EQ(v, 0) << k << " of " << n;
    }
}

} // namespace

} // namespace test_modGetID_cases
