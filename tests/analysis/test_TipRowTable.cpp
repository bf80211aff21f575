// The tip-row comparison's rows, counts, sort, result file and draw sources,
// without the window.
#include "ListRows.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include "analysis/tiprowcompare/TipRowTable.h"
#include "core/Klassenzaehler.h"
#include "core/modGetID.h"
#include "platform/WorkFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include <bit>
#include <filesystem>
#include <numeric>
#include <random>
#include <sys/stat.h>
#include <tuple>

namespace test_TipRowTable_cases {
namespace {

using namespace tiprowcompare;
using modTrefferzaehlung::Klassen;
using modTrefferzaehlung::Klassenzaehler;
using modTrefferzaehlung::Zahlenmenge;
using testenv::Bytes;
using testenv::RowOf;
using testenv::WriteFile;

// Bit v stands for number v, so bit 0 stays clear for valid numbers and {1, 3} gives 2 + 8 = 10.
// The one is made a Zahlenmenge before the shift because numbers reach 50, past the width of an
// int. A repeated number sets the same bit again and is lost here.
Zahlenmenge maskOf(std::initializer_list<int> z)
{
    Zahlenmenge m = 0;
    for (int v : z)
        m |= Zahlenmenge{1} << v;
    return m;
}

// Reads exactly five cells, so the pointer must lead to a full row. A row with a repeat gives a
// mask of fewer than five bits, which is why direct() works on the row's cells and not on this
// mask.
Zahlenmenge maskOf(const uint8_t* z)
{
    Zahlenmenge m = 0;
    for (int k = 0; k < 5; ++k)
        m |= Zahlenmenge{1} << z[k];
    return m;
}

// The plain count: every draw compared with the row's number table (a
// repeated number counts each time).
Klassen direct(const std::vector<Zahlenmenge>& draws, const uint8_t* row)
{
    // Starts from zero counts and only adds, so an empty draw list returns 0/0/0.
    Klassen k;
    for (Zahlenmenge d : draws) {
        int h = 0;
        // The range test stands before the shift, so a cell such as 0 or 51 is simply no hit and
        // does not reach the shift. Each cell is looked up on its own: row 1 1 3 4 5 against the
        // draw 1 2 3 4 5 gives h = 5.
        for (int j = 0; j < 5; ++j)
            h += row[j] >= 1 && row[j] <= 50 && ((d >> row[j]) & 1);
        // The classes exclude each other: a draw with five hits raises e5 alone and is not counted
        // again under four or three. Two hits or fewer leave no trace.
        k.e5 += h == 5;
        k.e4 += h == 4;
        k.e3 += h == 3;
    }
    return k;
}

std::vector<Zahlenmenge> randomDraws(int n, uint32_t seed)
{
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same draws on
    // each run and a failing row can be found again.
    std::mt19937 g(seed);
    std::vector<Zahlenmenge> out;
    while (static_cast<int>(out.size()) < n) {
        Zahlenmenge m = 0;
        // A number that comes up twice sets a bit that is already set, so the loop runs until five
        // distinct numbers are in the mask. Two whole draws may still be equal; nothing here
        // removes them.
        while (std::popcount(m) < 5)
            m |= Zahlenmenge{1} << (1 + g() % 50);
        out.push_back(m);
    }
    return out;
}

TEST(Klassenzaehler, CountsEqualThePlainComparisonOfEveryDraw)
{
    auto draws = randomDraws(3000, 7);
    // repeated draws, draws sharing four numbers with others, and pseudo rows
    // with fewer than five numbers (repeats or empty cells)
    draws.insert(draws.end(), {maskOf({1, 2, 3, 4, 5}), maskOf({1, 2, 3, 4, 5}), maskOf({1, 2, 3, 4, 6}),
                               maskOf({1, 2, 3, 7}), maskOf({1, 2}), 0});
    const Klassenzaehler z(draws);
    EXPECT_EQ(z.Ziehungen(), static_cast<int32_t>(draws.size()));
    std::mt19937 g(11);
    // Hand-picked rows: the repeated draw in both directions, a row that holds the four-number
    // pseudo draw 1 2 3 7, and the last combination at the upper edge of the number range.
    std::vector<std::array<uint8_t, 5>> rows = {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {1, 2, 3, 7, 50}, {46, 47, 48, 49, 50}};
    for (int i = 0; i < 400; ++i) {
        Zahlenmenge m = 0;
        while (std::popcount(m) < 5)
            m |= Zahlenmenge{1} << (1 + g() % 50);
        std::array<uint8_t, 5> r{};
        int k = 0;
        // Takes the set bits from lowest to highest: countr_zero names the lowest one and rest &
        // (rest - 1) clears it. The cells therefore come out ascending.
        for (Zahlenmenge rest = m; rest; rest &= rest - 1)
            r[static_cast<size_t>(k++)] = static_cast<uint8_t>(std::countr_zero(rest));
        // Swapping the ends breaks the ascending order, so a counter that relied on sorted input
        // would differ from direct() here.
        std::swap(r[0], r[4]);  // any order
        rows.push_back(r);
    }
    for (const auto& r : rows) {
        Klassen k;
        ASSERT_TRUE(z.Zaehle(r.data(), k));
        // direct() takes another way to the same counts, comparing cell by cell, so the two agree
        // only if the counter's stored sums are right for this row.
        const Klassen d = direct(draws, r.data());
        EXPECT_EQ(k.e5, d.e5) << int(r[0]) << " " << int(r[1]);
        EXPECT_EQ(k.e4, d.e4);
        EXPECT_EQ(k.e3, d.e3);
    }
    // Fixed numbers guard against both ways of counting being wrong alike. Row 1 2 3 4 5 meets its
    // own draw twice (e5 = 2) and 1 2 3 4 6 once (e4 = 1); the seeded draws add nothing to these
    // two classes.
    Klassen k;
    ASSERT_TRUE(z.Zaehle(rows[0].data(), k));
    EXPECT_EQ(k.e5, 2);
    EXPECT_EQ(k.e4, 1);
}

// Many draws fill the counters through their 5-subsets alone, and long lists
// read their counts from the table of all rows: both must give the plain
// counts, with few draws as with many.
TEST(Klassenzaehler, ManyDrawsAndTheTableOfAllRowsGiveThePlainCounts)
{
    // Starts at the threshold itself and adds six more, so this list lies on the far side of it
    // while the four draws of `few` are meant for the other path. The additions include masks of
    // four, two and no numbers, which hold no 5-subset of their own.
    auto many = randomDraws(static_cast<int>(modTrefferzaehlung::kSpreadAbZiehungen), 5);
    many.insert(many.end(), {maskOf({1, 2, 3, 4, 5}), maskOf({1, 2, 3, 4, 5}), maskOf({46, 47, 48, 49, 50}),
                             maskOf({1, 2, 3, 7}), maskOf({1, 2}), 0});
    const std::vector<Zahlenmenge> few = {maskOf({1, 2, 3, 4, 5}), maskOf({1, 2, 3, 4, 6}),
                                          maskOf({46, 47, 48, 49, 50}), maskOf({3, 4, 9})};
    for (const auto* draws : std::initializer_list<const std::vector<Zahlenmenge>*>{&many, &few}) {
        // The table is built from the counter, so an error in the counter would show up in both.
        // That is why the counter is first held against direct() on a sample and only then used as
        // the measure for the table.
        const Klassenzaehler z(*draws);
        const modTrefferzaehlung::Klassentabelle all(z);
        std::mt19937 g(13);
        std::vector<std::array<uint8_t, 5>> sample = {{1, 2, 3, 4, 5}, {50, 49, 48, 47, 46}, {1, 2, 3, 7, 9}};
        for (int i = 0; i < 300; ++i) {
            std::array<uint8_t, 5> r{};
            Zahlenmenge m = 0;
            // k moves on only when a new number is stored, so the row has five distinct numbers in
            // the order they were drawn, mostly unsorted.
            for (size_t k = 0; k < 5;) {
                const auto v = static_cast<uint8_t>(1 + g() % 50);
                if (!(m >> v & 1)) {
                    m |= Zahlenmenge{1} << v;
                    r[k++] = v;
                }
            }
            sample.push_back(r);
        }
        for (const auto& r : sample) {
            Klassen k;
            ASSERT_TRUE(z.Zaehle(r.data(), k));
            const Klassen d = direct(*draws, r.data());
            ASSERT_EQ(std::tie(k.e5, k.e4, k.e3), std::tie(d.e5, d.e4, d.e3))
                << draws->size() << ": " << int(r[0]) << " " << int(r[1]) << " " << int(r[2]);
        }
        // every row of the table as counted on its own
        uint8_t r[5];
        // The upper limits 46 to 50 leave room for the larger numbers still to come, so the loops
        // meet each of the 2,118,760 ascending combinations once. Comparing with z instead of
        // direct() keeps this affordable, as direct() would walk the whole draw list for each row.
        for (r[0] = 1; r[0] <= 46; ++r[0])
            for (r[1] = r[0] + 1; r[1] <= 47; ++r[1])
                for (r[2] = r[1] + 1; r[2] <= 48; ++r[2])
                    for (r[3] = r[2] + 1; r[3] <= 49; ++r[3])
                        for (r[4] = r[3] + 1; r[4] <= 50; ++r[4]) {
                            Klassen k, t;
                            z.Zaehle(r, k);
                            ASSERT_TRUE(all.Zaehle(r, t));
                            ASSERT_EQ(std::tie(t.e5, t.e4, t.e3), std::tie(k.e5, k.e4, k.e3))
                                << draws->size() << ": " << int(r[0]) << " " << int(r[1]) << " " << int(r[2])
                                << " " << int(r[3]) << " " << int(r[4]);
                        }
        // A repeat has no place in a table of combinations. The sevens are marks: they must still
        // be there afterwards, since a refused row may not touch the caller's counts.
        const uint8_t repeat[5] = {1, 1, 2, 3, 4};
        Klassen k{7, 7, 7};
        EXPECT_FALSE(all.Zaehle(repeat, k));
        EXPECT_EQ(k.e5, 7);
    }
}

TEST(Klassenzaehler, RefusesRowsThatAreNotFiveDistinctNumbers)
{
    const Klassenzaehler z({maskOf({1, 2, 3, 4, 5})});
    // One row for each reason to refuse: a number below 1, a number above 50, and a repeat. The
    // preset sevens show that the output is left as it was.
    const uint8_t bad[][5] = {{0, 1, 2, 3, 4}, {1, 2, 3, 4, 51}, {1, 1, 2, 3, 4}};
    for (const auto& r : bad) {
        Klassen k{7, 7, 7};
        EXPECT_FALSE(z.Zaehle(r, k));
        EXPECT_EQ(k.e5, 7);
    }
}

TEST(Klassenzaehler, LexicographicRankIsTheIdNrLessOne)
{
    const uint8_t first[5] = {1, 2, 3, 4, 5}, last[5] = {46, 47, 48, 49, 50}, mid[5] = {3, 11, 24, 38, 47};
    // Ranks start at 0 while the IdNr starts at 1. With 2,118,760 combinations of 5 from 50 the
    // last rank is therefore 2118759.
    EXPECT_EQ(modTrefferzaehlung::LexRang(first, 5), 0u);
    EXPECT_EQ(modTrefferzaehlung::LexRang(last, 5), 2118759u);
    EXPECT_EQ(modTrefferzaehlung::LexRang(mid, 5), static_cast<uint32_t>(modGetID::IdNr5(mid) - 1));
    // the 3-sets in lexicographic order take the ranks 0, 1, 2, ...
    uint32_t expect = 0;
    for (int a = 1; a <= 48; ++a)
        for (int b = a + 1; b <= 49; ++b)
            for (int c = b + 1; c <= 50; ++c) {
                // There are 50 * 49 * 48 / 6 = 19600 sets of three, so the ranks run from 0 to
                // 19599 without gaps. This checks that the rank also works for a length other than
                // five.
                const uint8_t s[3] = {uint8_t(a), uint8_t(b), uint8_t(c)};
                // The increment inside the macro is sound because the assertion evaluates each
                // argument once.
                ASSERT_EQ(modTrefferzaehlung::LexRang(s, 3), expect++);
            }
}

class TipRowTableTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because tmp() belongs to that fixture. Only the path is
        // formed here; each test writes the list itself before loading it.
        ProgramFolderTest::SetUp();
        list = tmp("Reihen.qxt");
    }
    // every `step`-th combination by IdNr as the list, loaded into t
    void loadEvery(TipRowTable& t, int32_t step)
    {
        // Step 7 gives 302,680 rows and step 21 gives 100,894, in ascending IdNr order.
        std::vector<TippSatz> rows;
        for (int32_t id = 1; id <= 2118760; id += step)
            rows.push_back(testenv::RowOfId(id));
        WriteFile(list, Bytes(rows));
        // A fatal assertion in a helper leaves only the helper, so the calling test would run on
        // with whatever t then holds.
        ASSERT_TRUE(t.Load(list));
    }
    std::string list;
};

TEST_F(TipRowTableTest, EmptyListHasNoRowsAndAnEmptySplit)
{
    WriteFile(list, "");
    TipRowTable t;
    ASSERT_TRUE(t.Load(list));
    EXPECT_EQ(t.Rows(), 0);
    // "00/00" is the split of a count that succeeded with nothing in it; a count that failed shows
    // "0/0", as the test with the bad number expects. Callers can tell the two apart by the text.
    EXPECT_EQ(t.Count().poolSplit, "00/00");
    EXPECT_EQ(t.FirstWithoutResult(), 0);
}

TEST_F(TipRowTableTest, RowsShowPaddedNumbersAndTheirOverUnderSplit)
{
    // no companion file: SZ 50, BZ 0, so the expected count is rows / 10
    std::vector<TippSatz> rows;
    // The third number runs from 3 to 14 and the fourth from 20 to 31, so the two ranges do not
    // overlap and each of these 24 numbers occurs in one row only.
    for (int i = 0; i < 12; ++i)
        rows.push_back(RowOf({1, 2, 3 + i, 20 + i, 40}));
    WriteFile(list, Bytes(rows) + std::string(10, 'x'));  // a part record is ignored
    TipRowTable t;
    ASSERT_TRUE(t.Load(list));
    ASSERT_EQ(t.Rows(), 12);
    // Twelve rows hold 60 numbers spread over 50, which is 1.2 and is cut to 1.
    EXPECT_EQ(t.Count().average, 1);
    // 1, 2, 40 in every row, 3..14 and 20..31 once: all at or over 1
    EXPECT_EQ(t.Count().counts[1], 12);
    // The pool split gives numbers under the average first, then those at or over it: 3 + 12 + 12
    // = 27. The 23 numbers that occur in no row are in neither part.
    EXPECT_EQ(t.Count().poolSplit, "00/27");
    EXPECT_EQ(t.CellText(1, 1), "01");
    EXPECT_EQ(t.CellText(12, 1), "12");
    EXPECT_EQ(t.CellText(1, 2), "");
    // Rows and columns count from 1 here. The text keeps a blank after the last number too, so
    // comparisons must include it.
    EXPECT_EQ(t.CellText(1, 3), "01 02 03 20 40 ");
    EXPECT_EQ(t.CellText(1, 4), "5/0");
    // Without a result the cell is empty and not "0"; the display thus separates a row not yet
    // counted from one without hits.
    EXPECT_EQ(t.CellText(1, 8), "");

    // SZ 10, BZ 1: expected count Int(12 * 4 / 10) = 4; 1, 2 and 40 are over
    WriteFile(tmp("Reihen.ini"), "[ZAHLENAUSWAHL]\r\nSZ=10\r\nBZ=1\r\n");
    // Loading again into the same table reads the companion file afresh and replaces the earlier
    // average and split.
    ASSERT_TRUE(t.Load(list));
    EXPECT_EQ(t.Count().average, 4);
    // With the average at 4, the 24 numbers seen once fall under it and only 1, 2 and 40, seen
    // twelve times, stay over.
    EXPECT_EQ(t.Count().poolSplit, "24/03");
    // Row 5 is 1 2 7 24 40: three numbers over and two under. A row's split names the over part
    // first, the reverse of the pool split above.
    EXPECT_EQ(t.CellText(5, 4), "3/2");
}

TEST_F(TipRowTableTest, NineRowsAreNumberedWithoutPadding)
{
    std::vector<TippSatz> rows(9, RowOf({1, 2, 3, 4, 5}));
    WriteFile(list, Bytes(rows));
    TipRowTable t;
    ASSERT_TRUE(t.Load(list));
    // The padding follows the width of the row count: twelve rows give "01", nine give "1".
    EXPECT_EQ(t.CellText(1, 1), "1");
    EXPECT_EQ(t.CellText(9, 1), "9");
}

TEST_F(TipRowTableTest, BadNumberFailsTheCountButKeepsTheRow)
{
    TippSatz bad = RowOf({1, 2, 3, 4, 5});
    // Written into the record after it is built, so that the list holds a number outside 1..50.
    bad.Zahlen[4] = 51;
    WriteFile(list, Bytes({RowOf({1, 2, 3, 4, 6}), bad, RowOf({7, 8, 9, 10, 11})}));
    TipRowTable t;
    ASSERT_TRUE(t.Load(list));
    EXPECT_EQ(t.Rows(), 3);
    // One bad number voids the count of the whole list, yet all three rows stay and the bad one is
    // shown as it is.
    EXPECT_EQ(t.Count().poolSplit, "0/0");
    EXPECT_EQ(t.CellText(2, 3), "01 02 03 04 51 ");
    // Countable takes the list index from 0, unlike CellText, so index 1 is the row shown as 2.
    EXPECT_TRUE(t.Countable(0));
    EXPECT_FALSE(t.Countable(1));
    EXPECT_EQ(CountListNumbers(list).poolSplit, "0/0");
}

TEST_F(TipRowTableTest, UnreadableListGivesAReason)
{
    TipRowTable t;
    std::string why;
    // The empty braces stand for no step callback, needed here to reach the reason parameter
    // behind it.
    EXPECT_FALSE(t.Load(tmp("fehlt.qxt"), {}, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(t.Rows(), 0);
}

TEST_F(TipRowTableTest, StoppedLoadKeepsTheRowsBeforeButCountsTheWholeList)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 90; ++i)
        rows.push_back(RowOf({1, 2, 3, 4, 5 + i % 40}));
    WriteFile(list, Bytes(rows));
    TipRowTable t;
    std::vector<int32_t> steps;
    // The step for a row comes before the row is kept: refusing at 9 leaves rows 1 to 8.
    ASSERT_TRUE(t.Load(list, [&](int32_t r, int32_t n) {
        EXPECT_EQ(n, 90);
        steps.push_back(r);
        return r < 9;
    }));
    EXPECT_EQ(steps, (std::vector<int32_t>{3, 6, 9}));
    EXPECT_EQ(t.Rows(), 8);
    // Number 1 is in each row, so 90 and not 8 shows that the frequency count covered the rows
    // past the stop as well.
    EXPECT_EQ(t.Count().counts[1], 90);
    EXPECT_EQ(t.Count().poolSplit, CountListNumbers(list).poolSplit);
}

// A list of four rows with results 5/4/3-hits as given.
class CountedTable : public TipRowTableTest {
protected:
    void SetUp() override
    {
        // The parent's set-up gives `list` its path and has to run before the file is written.
        // Against the draw 1 2 3 4 5 the four rows have 5, 4, 3 and 0 hits, which the expected
        // columns below rely on.
        TipRowTableTest::SetUp();
        WriteFile(list, Bytes({RowOf({1, 2, 3, 4, 5}), RowOf({1, 2, 3, 4, 6}), RowOf({1, 2, 3, 7, 8}),
                               RowOf({10, 20, 30, 40, 50})}));
        ASSERT_TRUE(t.Load(list));
    }
    // Reads the column as shown, from top to bottom, so after a sort the values come in the sorted
    // order.
    std::vector<std::string> column(int col)
    {
        std::vector<std::string> v;
        for (int r = 1; r <= t.Rows(); ++r)
            v.push_back(t.CellText(r, col));
        return v;
    }
    // The test framework builds a new fixture object for each test, so results, sort and selection
    // do not carry over from one test to the next.
    TipRowTable t;
};

TEST_F(CountedTable, OneDrawGivesEachRowItsClass)
{
    DrawSet d;
    d.draws = {maskOf({1, 2, 3, 4, 5})};
    const Klassenzaehler z(d.draws);
    // The return value is the shown row at which a later run would go on, so a complete count of
    // four rows gives 5. The arguments after the counter are the inversion, the first row and the
    // step interval.
    EXPECT_EQ(CountRows(t, z, false, 1, CountInterval(t.Rows())), 5);
    EXPECT_EQ(column(5), (std::vector<std::string>{"1", "0", "0", "0"}));
    EXPECT_EQ(column(6), (std::vector<std::string>{"0", "1", "0", "0"}));
    EXPECT_EQ(column(7), (std::vector<std::string>{"0", "0", "1", "0"}));
    // Column 8 is the sum of the three hit classes.
    EXPECT_EQ(column(8), (std::vector<std::string>{"1", "1", "1", "0"}));
}

TEST_F(CountedTable, NoDrawsGiveZerosAndInversionTurnsThemRound)
{
    const Klassenzaehler none(std::vector<Zahlenmenge>{});
    CountRows(t, none, false, 1, 1);
    EXPECT_EQ(column(8), (std::vector<std::string>{"0", "0", "0", "0"}));
    // inverted: a row in no pseudo draw is all combinations' count
    CountRows(t, none, true, 1, 1);
    // Among all combinations a row meets itself once, 5 * 45 = 225 with four common numbers and 10
    // * 990 = 9900 with three, 10126 together. Inversion subtracts the table's own hits from
    // these, and here there are none.
    EXPECT_EQ(t.CellText(1, 5) + " " + t.CellText(1, 6) + " " + t.CellText(1, 7) + " " + t.CellText(1, 8),
              "1 225 9900 10126");
    // a row that is itself in the inverted table gets 0 in 5+0
    const Klassenzaehler self(std::vector<Zahlenmenge>{maskOf({1, 2, 3, 4, 5})});
    // The row is in the table once, so 1 - 1 = 0 remains for five hits. Counting again from row 1
    // overwrites the results of the run before.
    CountRows(t, self, true, 1, 1);
    EXPECT_EQ(t.CellText(1, 5), "0");
}

TEST_F(CountedTable, InvertedCountOfTheComplementIsTheCountOfTheList)
{
    // pseudo list L (with a repeat), its complement as the inverted list
    const std::vector<std::array<uint8_t, 5>> l = {{1, 2, 3, 4, 9}, {1, 2, 3, 4, 9}, {1, 2, 3, 11, 12}, {2, 3, 4, 5, 40}};
    std::vector<Zahlenmenge> inList;
    for (const auto& r : l)
        inList.push_back(maskOf(r.data()));
    std::vector<Zahlenmenge> complement;
    complement.reserve(2118760);
    for (int a = 1; a <= 46; ++a)
        for (int b = a + 1; b <= 47; ++b)
            for (int c = b + 1; c <= 48; ++c)
                for (int d = c + 1; d <= 49; ++d)
                    for (int e = d + 1; e <= 50; ++e) {
                        const Zahlenmenge m = maskOf({a, b, c, d, e});
                        if (std::find(inList.begin(), inList.end(), m) == inList.end())
                            complement.push_back(m);
                    }
    // Three and not four are missing, as the repeated row of the list is a single combination.
    ASSERT_EQ(complement.size(), 2118760u - 3u);
    const Klassenzaehler inverted(complement);
    CountRows(t, inverted, true, 1, 1000);
    // Entry 1 is the repeat and is left out: the complement cannot know how often a row stood in
    // the list, so inversion gives back each combination once.
    std::vector<Zahlenmenge> distinct = {inList[0], inList[2], inList[3]};
    for (int r = 1; r <= t.Rows(); ++r) {
        const Klassen d = direct(distinct, t.Numbers(r - 1).data());
        EXPECT_EQ(t.CellText(r, 5), std::to_string(d.e5)) << r;
        EXPECT_EQ(t.CellText(r, 6), std::to_string(d.e4)) << r;
        EXPECT_EQ(t.CellText(r, 7), std::to_string(d.e3)) << r;
    }
}

TEST_F(CountedTable, HeaderSortsAlternateAndRowsWithoutResultComeFirst)
{
    // SetResult takes the list index from 0. Index 2 stays without a result on purpose; the sums
    // of the others are 3, 1 and 5.
    t.SetResult(0, {0, 1, 2});
    t.SetResult(1, {1, 0, 0});
    t.SetResult(3, {0, 0, 5});
    // from no sort: descending, ascending, descending
    std::vector<std::string> seen;
    for (int click = 0; click < 3; ++click) {
        // The next direction is derived from the description of the current sort alone, so the
        // table needs no separate memory of clicks. Mode 2 is descending, mode 1 ascending.
        const int mode = TipRowTable::NextSortMode(t.SortDescription());
        t.Sort(5, mode);
        seen.push_back(t.SortDescription());
        if (click == 0) {
            // A row without a result ranks below a count of 0, so it comes last when descending
            // and first when ascending.
            EXPECT_EQ(column(5), (std::vector<std::string>{"1", "0", "0", ""}));
        } else if (click == 1) {
            EXPECT_EQ(column(5), (std::vector<std::string>{"", "0", "0", "1"}));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"q5 DESC", "q5 ASC", "q5 DESC"}));
    // the next column takes the other direction
    t.Sort(8, TipRowTable::NextSortMode(t.SortDescription()));
    EXPECT_EQ(t.SortDescription(), "win ASC");
    EXPECT_EQ(column(8), (std::vector<std::string>{"", "1", "3", "5"}));
    // equal keys keep the record order
    t.Sort(4, 2);
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "2", "3", "4"}));
    // columns 2 and 3 do not sort; the tip number gives the record order back
    t.Sort(8, 2);
    // A column that does not sort must leave both the order and its description alone, so "win
    // DESC" remains.
    t.Sort(3, 1);
    EXPECT_EQ(t.SortDescription(), "win DESC");
    t.Sort(1, 0);
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(t.SortDescription(), "tnr ASC");
}

// Every sortable column in both directions orders 100,000 rows as a stable
// sort of their counts does: rows without a result first, equal counts in
// the list's order, one sort after the other.
TEST_F(TipRowTableTest, SortsAsAStableSortOfTheCounts)
{
    constexpr int32_t kRows = 100000;
    std::vector<TippSatz> rows;
    // The largest product, 99999 * 21187 = 2118678813, still fits into 32 bits; more rows or a
    // larger factor would overflow. The factor shares no divisor with 2118760, so the rows are all
    // different and do not come in sorted order.
    for (int32_t r = 0; r < kRows; ++r)
        rows.push_back(testenv::RowOfId(1 + (r * 21187) % 2118760));
    WriteFile(list, Bytes(rows));
    TipRowTable t;
    ASSERT_TRUE(t.Load(list));
    ASSERT_EQ(t.Rows(), kRows);
    // Each third row stays without a result, and the others take few values (0..1, 0..3, 0..39).
    // That gives long runs of equal keys, where an unstable sort would show.
    for (int32_t r = 0; r < kRows; ++r)
        if (r % 3 != 0)
            t.SetResult(r, {r % 5 == 0 ? 1 : 0, (r * 7) % 4, (r * 13) % 40});
    for (const int mode : {2, 1})
        for (const TipColumn c : {TipColumn::OverUnder, TipColumn::Hits5, TipColumn::Hits4, TipColumn::Hits3,
                                  TipColumn::Wins}) {
            SCOPED_TRACE("column " + std::to_string(static_cast<int>(c)) + " mode " + std::to_string(mode));
            // -1 puts a row without a result below each real count. The over/under column is known
            // from loading and needs no result.
            auto key = [&](int32_t r) {
                return c == TipColumn::OverUnder ? t.Over(r) : t.HasResult(r) ? HitCount(t.Result(r), c) : -1;
            };
            std::vector<int32_t> expected(kRows);
            std::iota(expected.begin(), expected.end(), 0);
            // Descending order swaps the operands and does not reverse an ascending result, since
            // reversing would turn the rows with equal counts round as well. `expected` starts
            // from the list's order for each case, while t keeps the order of the previous sort.
            std::stable_sort(expected.begin(), expected.end(),
                             [&](int32_t x, int32_t y) { return mode == 2 ? key(y) < key(x) : key(x) < key(y); });
            t.Sort(static_cast<int>(c), mode);
            std::vector<int32_t> order(kRows);
            // DataIndex leads from the shown row, counted from 1, to the list index, counted from
            // 0.
            for (int32_t r = 1; r <= kRows; ++r)
                order[static_cast<size_t>(r - 1)] = t.DataIndex(r);
            ASSERT_EQ(order, expected);
        }
}

// A result file that meets a full disk is named as the user knows it, with
// the reason in German, and the earlier file stays byte for byte.
TEST_F(CountedTable, AResultFileOnAFullDiskIsNamedWithItsReasonAndTheEarlierOneStays)
{
    // A file system of 1 MiB can be filled quickly without touching the real disk. Where none can
    // be mounted, the test is skipped and not failed.
    testenv::SmallDisk disk(tmp("voll"), 1 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string win = tmp("voll/Reihen.win");
    // The earlier file has to exist before the disk is filled, as it could not be written
    // afterwards.
    testenv::WriteFile(win, "earlier");
    disk.Fill();
    std::string error;
    EXPECT_FALSE(SaveResults(t, win, &error));
    // rfind with position 0 tests for a beginning: the message must open with the path the caller
    // gave, not with the name of the work file, which the next check excludes.
    EXPECT_EQ(error.rfind(win + "\r\nKein Speicherplatz mehr auf dem Datenträger (", 0), 0u) << error;
    EXPECT_EQ(error.find(".~wrk"), std::string::npos) << error;
    disk.Free();
    EXPECT_EQ(testenv::ReadFile(win), "earlier");
    EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(win)));
}

TEST_F(CountedTable, ResultFileRestoresCountsAndOrderOfTheSameList)
{
    t.SetResult(0, {1, 0, 0});
    t.SetResult(2, {0, 0, 4});
    // By wins the rows are shown as 3, 1, then the two without a result. FirstWithoutResult counts
    // in this shown order, hence 3 further down.
    t.Sort(8, 2);
    t.sourceKey = "Ziehungen 1 x - 3 y";
    const std::string win = ResultPath(list);
    EXPECT_EQ(win, tmp("Reihen.win"));
    ASSERT_TRUE(SaveResults(t, win));

    TipRowTable back;
    ASSERT_TRUE(back.Load(list));
    ASSERT_EQ(LoadResults(back, win), Restored::Applied);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(back.CellText(r, c), t.CellText(r, c)) << r << "," << c;
    EXPECT_EQ(back.sourceKey, t.sourceKey);
    EXPECT_EQ(back.SortDescription(), "win DESC");
    EXPECT_EQ(back.FirstWithoutResult(), 3);

    // a damaged file is reported, not applied
    const std::string bytes = testenv::ReadFile(win);
    // The last eight bytes are the checksum, so a cut of five falls inside it and leaves the rest
    // of the file whole.
    WriteFile(win, bytes.substr(0, bytes.size() - 5));
    TipRowTable cut;
    ASSERT_TRUE(cut.Load(list));
    std::string why;
    EXPECT_EQ(LoadResults(cut, win, &why), Restored::Unreadable);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(cut.AnyResult());
    EXPECT_EQ(LoadResults(cut, tmp("keine.win")), Restored::Missing);
    // a pipe nobody writes into or a folder at the name is refused at once
    ASSERT_EQ(::mkfifo(tmp("Rohr.win").c_str(), 0644), 0);
    std::filesystem::create_directory(tmp("Ordner.win"));
    for (const char* name : {"Rohr.win", "Ordner.win"})
        EXPECT_EQ(LoadResults(cut, tmp(name)), Restored::Unreadable) << name;

    // counts that are negative or whose sum overflows are damage too
    for (const auto& bad : {std::array<int32_t, 3>{-2, 0, 0}, {1, -1, 0}, {2000000000, 2000000000, 1}}) {
        std::string changed = bytes;
        // From the end: 16 bytes of checksum magic and value, before them 12 bytes for each of
        // four rows. The checksum covers the list's numbers and not the counts, so it still
        // matches and the counts themselves have to be checked.
        std::memcpy(changed.data() + changed.size() - 16 - 4 * 12, bad.data(), 12);  // row 1 of 4
        WriteFile(win, changed);
        TipRowTable t2;
        ASSERT_TRUE(t2.Load(list));
        EXPECT_EQ(LoadResults(t2, win), Restored::Unreadable) << bad[0] << "," << bad[1] << "," << bad[2];
        EXPECT_FALSE(t2.AnyResult());
    }
}

// The result file's bytes as its layout gives them.
std::string resultFileBytes(const TipRowTable& t)
{
    // A second, independent writer of the format: a change to the layout in the program fails here
    // until this function follows it.
    std::string b = "TIRVOWIN";
    // Appends each value's own bytes, one field at a time, so no padding gets in. The width
    // follows the argument's type, which is why literals are given an explicit one.
    auto put = [&b](const auto& v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(uint32_t{1});
    put(t.ListLength());
    put(t.ListTime());
    put(t.Rows());
    // Both texts are stored with a length in front and no end mark, so they may hold blanks or be
    // empty.
    for (const std::string* s : {&t.sourceKey, &t.SortDescription()}) {
        put(static_cast<uint32_t>(s->size()));
        b += *s;
    }
    // An empty order means the list's own order; then the flag is 0 and no indexes follow, which
    // makes the file shorter by four bytes a row.
    put(static_cast<uint8_t>(t.Order().empty() ? 0 : 1));
    for (int32_t i : t.Order())
        put(i);
    // Results are stored by list index and not in the shown order, so they remain valid whatever
    // the sort was.
    for (int32_t i = 0; i < t.Rows(); ++i) {
        const Klassen k = t.HasResult(i) ? t.Result(i) : Klassen{-1, 0, 0};
        put(k.e5);
        put(k.e4);
        put(k.e3);
    }
    // FNV-1a over the five numbers of every row
    uint64_t h = 14695981039346656037ull;
    for (int32_t i = 0; i < t.Rows(); ++i)
        for (uint8_t z : t.Numbers(i)) {
            // The xor comes before the multiplication, and the product wraps at 64 bits as the
            // method intends. As each step builds on the last, the same rows in another order also
            // change the value.
            h ^= z;
            h *= 1099511628211ull;
        }
    b += "TIRVOSUM";
    put(h);
    return b;
}

// The table of every row that a long list reads its counts from takes steps
// of its own (the same table as without them); a stop at one of them ends
// the count before its first row, with no row counted.
TEST_F(TipRowTableTest, TheTableOfEveryRowTakesStepsAndAStopThereCountsNoRow)
{
    const Klassenzaehler z(randomDraws(30, 5));
    const modTrefferzaehlung::Klassentabelle plain(z);
    int tableSteps = 0;
    // The callback agrees each time and only counts how often it was asked.
    const modTrefferzaehlung::Klassentabelle stepped(z, [&] { return ++tableSteps > 0; });
    // after about every sixteenth of the sets, none after the last
    constexpr int kTableSteps = 12;
    EXPECT_EQ(tableSteps, kTableSteps);
    ASSERT_TRUE(stepped.Vollstaendig());
    for (int32_t id = 1; id <= 2118760; id += 13) {
        const TippSatz r = testenv::RowOfId(id);
        Klassen a, b;
        ASSERT_TRUE(plain.Zaehle(r.Zahlen, a));
        ASSERT_TRUE(stepped.Zaehle(r.Zahlen, b));
        ASSERT_EQ(std::tie(a.e5, a.e4, a.e3), std::tie(b.e5, b.e4, b.e3)) << id;
    }
    for (const int stopAt : {1, kTableSteps}) {
        int asked = 0;
        // Answers no at exactly the stopAt-th question. That `asked` ends at stopAt proves that
        // nothing is asked after a refusal, both at the first step and at the last.
        const modTrefferzaehlung::Klassentabelle cut(z, [&] { return ++asked < stopAt; });
        EXPECT_FALSE(cut.Vollstaendig()) << stopAt;
        EXPECT_EQ(asked, stopAt);
    }

    TipRowTable t;
    loadEvery(t, 7);
    ASSERT_GE(t.Rows(), modTrefferzaehlung::kTabelleAbReihen);
    // a whole count: the steps of the set-up all name row 1, as does row
    // 1's own; the table's steps come last before it
    std::vector<int64_t> seen;
    ASSERT_EQ(CountRows(t, z, false, 1, CountInterval(t.Rows()),
                        [&](int64_t r, int64_t) {
                            seen.push_back(r);
                            return true;
                        }),
              t.Rows() + 1);
    // Finds how many steps at the start name row 1. The last of them is row 1's own and the twelve
    // before it belong to the table; the rest come from the set-up ahead of the table.
    const auto lead =
        static_cast<int>(std::find_if(seen.begin(), seen.end(), [](int64_t r) { return r != 1; }) - seen.begin());
    ASSERT_GT(lead, kTableSteps + 1);
    // Counting from 1, step lead is row 1's own, so lead - 12 is the table's first step and lead -
    // 1 its last. Stopping at either must return 1, the row to start from again.
    for (const int stopAt : {lead - kTableSteps, lead - 1}) {
        // A fresh table for each stop, so that no result of the full count above can hide a row
        // counted by mistake.
        TipRowTable u;
        ASSERT_TRUE(u.Load(list));
        int asked = 0;
        EXPECT_EQ(CountRows(u, z, false, 1, CountInterval(u.Rows()), [&](int64_t, int64_t) { return ++asked < stopAt; }),
                  1);
        EXPECT_EQ(asked, stopAt);
        EXPECT_EQ(u.FirstWithoutResult(), 1) << "no row counted";
    }
}

TEST_F(TipRowTableTest, LongResultFileIsWrittenInBlocksAndAStopKeepsTheEarlierFile)
{
    TipRowTable t;
    loadEvery(t, 7);
    const Klassenzaehler z(randomDraws(30, 5));
    CountRows(t, z, false, 1, CountInterval(t.Rows()));
    t.Sort(7, 2);
    t.sourceKey = "Ziehungen 1 a - 30 b";
    const std::string win = ResultPath(list);
    // Two layouts are covered: the first pass stores the order of the rows, the second, back in
    // the list's order, stores none.
    for (const bool sorted : {true, false}) {
        if (!sorted)
            t.Sort(1, 0);
        int asked = 0;
        int64_t done = -1, total = 0;
        ASSERT_EQ(SaveResults(t, win, [&](int64_t d, int64_t n) {
                      // Progress may stand still but not go back, and it must reach the total.
                      EXPECT_GE(d, done);
                      done = d;
                      total = n;
                      return ++asked > 0;
                  }),
                  Saved::Written);
        EXPECT_GT(asked, 2) << "a whole list is written in several blocks";
        EXPECT_EQ(done, total) << "the last step before the flush";
        // Compared as a plain truth value, since an equality assertion would print both files,
        // several megabytes each, on a failure.
        ASSERT_TRUE(testenv::ReadFile(win) == resultFileBytes(t)) << sorted;
        // megabytes read back in blocks whose edges fall inside a row
        TipRowTable back;
        ASSERT_TRUE(back.Load(list));
        ASSERT_EQ(LoadResults(back, win), Restored::Applied) << sorted;
        EXPECT_EQ(back.Order(), t.Order()) << sorted;
        // The differences are summed and asserted once, so a broken file gives one message and not
        // hundreds of thousands.
        int32_t differ = 0;
        for (int32_t r = 0; r < t.Rows(); ++r) {
            const auto a = back.Result(r), b = t.Result(r);
            differ += back.HasResult(r) != t.HasResult(r) || a.e5 != b.e5 || a.e4 != b.e4 || a.e3 != b.e3;
        }
        EXPECT_EQ(differ, 0) << sorted;
    }
    const std::string before = testenv::ReadFile(win);

    // a stop in the middle of a write leaves the earlier file and no work file
    t.ClearResults();
    t.SetResult(5, {0, 1, 2});
    for (const int stopAt : {1, 2}) {
        int asked = 0;
        EXPECT_EQ(SaveResults(t, win, [&](int64_t, int64_t) { return ++asked < stopAt; }), Saved::Stopped);
        EXPECT_EQ(asked, stopAt);
        EXPECT_TRUE(testenv::ReadFile(win) == before);
        EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(win)));
    }
    // without a file before, a stopped write leaves none
    std::filesystem::remove(win);
    EXPECT_EQ(SaveResults(t, win, [](int64_t, int64_t) { return false; }), Saved::Stopped);
    EXPECT_FALSE(std::filesystem::exists(win));
    EXPECT_TRUE(SaveResults(t, win));
    EXPECT_TRUE(testenv::ReadFile(win) == resultFileBytes(t));
}

TEST_F(CountedTable, ResultFileOfAChangedListIsStale)
{
    t.SetResult(0, {1, 0, 0});
    ASSERT_TRUE(SaveResults(t, ResultPath(list)));
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order, each on the list the one before left behind, while the result
    // file stays as saved from the first list.
    const std::vector<Case> cases = {
        {"one row more", [&] { WriteFile(list, testenv::ReadFile(list) + Bytes({RowOf({1, 2, 3, 4, 7})})); }},
        {"same length, written again", [&] {
             // Brings the list back to four rows, the length on record, so only the time can give
             // the change away.
             WriteFile(list, Bytes({RowOf({5, 6, 7, 8, 9}), RowOf({1, 2, 3, 4, 6}), RowOf({1, 2, 3, 7, 8}),
                                    RowOf({10, 20, 30, 40, 50})}));
             // The access time is left alone and the modification time set to 1000 seconds after
             // the epoch. Without that, a rewrite within the clock's resolution could keep the
             // recorded time.
             struct timespec ts[2] = {{0, UTIME_OMIT}, {1000, 0}};
             ::utimensat(AT_FDCWD, list.c_str(), ts, 0);
         }},
        {"deleted and made anew", [&] {
             std::filesystem::remove(list);
             WriteFile(list, Bytes({RowOf({1, 2, 3, 4, 5})}));
         }},
    };
    for (const auto& c : cases) {
        c.change();
        TipRowTable fresh;
        ASSERT_TRUE(fresh.Load(list)) << c.what;
        EXPECT_EQ(LoadResults(fresh, ResultPath(list)), Restored::Stale) << c.what;
        EXPECT_FALSE(fresh.AnyResult()) << c.what;
    }
}

// A list copied over with cp -p keeps length and time but not its rows: its
// results are counted anew, and the file equals one from a fresh count. A
// result file without the rows' checksum (written before it was kept) and
// one cut inside the checksum are not applied either.
TEST_F(CountedTable, ResultFileOfACopyWithTheSameLengthAndTimeIsCountedAnew)
{
    const Klassenzaehler z(std::vector<modTrefferzaehlung::Zahlenmenge>{maskOf({1, 2, 3, 4, 5}),
                                                                       maskOf({10, 20, 30, 7, 8})});
    CountRows(t, z, false, 1, CountInterval(t.Rows()));
    t.sourceKey = "Ziehungen 1 a - 2 b";
    const std::string win = ResultPath(list);
    ASSERT_TRUE(SaveResults(t, win));
    // Kept in memory because the same path is written again below, and both its time field and its
    // checksum are needed later.
    const std::string written = testenv::ReadFile(win);

    // the other list, stamped with the first one's time as cp -p does
    const std::string other = tmp("Andere.qxt");
    WriteFile(other, Bytes({RowOf({10, 20, 30, 40, 50}), RowOf({1, 2, 3, 4, 5}), RowOf({7, 8, 9, 11, 12}),
                            RowOf({1, 2, 3, 4, 6})}));
    struct stat st;
    ASSERT_EQ(::stat(list.c_str(), &st), 0);
    // Copying gives the list a new modification time, so the one read beforehand has to be put
    // back after the copy and not before.
    std::filesystem::copy_file(other, list, std::filesystem::copy_options::overwrite_existing);
    const struct timespec ts[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, list.c_str(), ts, 0), 0);

    TipRowTable copied;
    ASSERT_TRUE(copied.Load(list));
    // Guards the premise: with length and time equal, only the checksum over the rows can tell the
    // lists apart.
    ASSERT_EQ(copied.ListLength(), t.ListLength());
    ASSERT_EQ(copied.ListTime(), t.ListTime());
    EXPECT_EQ(LoadResults(copied, win), Restored::Stale);
    EXPECT_FALSE(copied.AnyResult());
    // The source is the same and a file exists, but the table took over no result, so the run
    // starts at the top.
    EXPECT_EQ(StartRow(copied, t.sourceKey, true), 1);
    CountRows(copied, z, false, 1, CountInterval(copied.Rows()));
    copied.sourceKey = t.sourceKey;
    ASSERT_TRUE(SaveResults(copied, win));

    TipRowTable fresh;
    ASSERT_TRUE(fresh.Load(other));
    CountRows(fresh, z, false, 1, CountInterval(fresh.Rows()));
    fresh.sourceKey = t.sourceKey;
    const std::string freshWin = ResultPath(other);
    ASSERT_TRUE(SaveResults(fresh, freshWin));
    std::string expected = testenv::ReadFile(freshWin);
    // the header records the list's length and time: the copy's are the first list's
    std::memcpy(expected.data() + 12 + 8, written.data() + 12 + 8, 8);
    EXPECT_TRUE(testenv::ReadFile(win) == expected);
    // The last eight bytes are the checksum value. It must differ from the first list's, or the
    // new file would pass for results of the old rows.
    EXPECT_NE(testenv::ReadFile(win).substr(written.size() - 8), written.substr(written.size() - 8));

    // the earlier layout (no checksum) and a cut checksum
    TipRowTable again;
    ASSERT_TRUE(again.Load(list));
    const std::string now = testenv::ReadFile(win);
    // The whole file is shown to apply first, so the refusals below come from the cuts alone.
    ASSERT_EQ(LoadResults(again, win), Restored::Applied);
    struct Case {
        const char* what;
        size_t cut;
        Restored expected;
    };
    // 16 bytes take the whole checksum part away, which leaves a complete older layout: Stale. 12
    // bytes leave four characters of its magic and 3 bytes cut its value; both are fragments and
    // count as damage.
    for (const Case& c : {Case{"without the checksum", 16, Restored::Stale}, Case{"checksum cut", 3, Restored::Unreadable},
                          Case{"magic cut", 12, Restored::Unreadable}}) {
        WriteFile(win, now.substr(0, now.size() - c.cut));
        TipRowTable back;
        ASSERT_TRUE(back.Load(list));
        EXPECT_EQ(LoadResults(back, win), c.expected) << c.what;
        EXPECT_FALSE(back.AnyResult()) << c.what;
    }
}

TEST_F(CountedTable, RunStartsAfterTheCountedRowsOfTheSameSourceOnly)
{
    t.sourceKey = "A";
    t.SetResult(0, {0, 0, 1});
    t.SetResult(1, {0, 0, 1});
    // the same source resumes, another source or no result file counts from row 1
    EXPECT_EQ(StartRow(t, "A", true), 3);
    EXPECT_TRUE(t.HasResult(0));
    EXPECT_EQ(StartRow(t, "A", false), 1);
    EXPECT_EQ(StartRow(t, "B", true), 1);
    EXPECT_FALSE(t.HasResult(0));
    EXPECT_EQ(t.sourceKey, "B");
    // every row counted: all anew
    for (int i = 0; i < 4; ++i)
        t.SetResult(i, {0, 0, 0});
    EXPECT_EQ(StartRow(t, "B", true), 1);
    EXPECT_FALSE(t.AnyResult());
}

TEST_F(CountedTable, StopKeepsTheRowsCountedBeforeAndARepeatCountsEachTime)
{
    TippSatz bad = RowOf({1, 2, 3, 4, 5});
    // The row becomes 1 1 3 4 5. The counter refuses such rows, so CountRows needs another way for
    // it, and that way must count each cell on its own.
    bad.Zahlen[1] = 1;  // a repeat
    WriteFile(list, Bytes({RowOf({1, 2, 3, 4, 5}), bad, RowOf({1, 2, 3, 7, 8}), RowOf({10, 20, 30, 40, 50})}));
    ASSERT_TRUE(t.Load(list));
    const Klassenzaehler z(std::vector<Zahlenmenge>{maskOf({1, 2, 3, 4, 5})});
    std::vector<int32_t> steps;
    // Rows 1, 2 and 3 each get a step although the interval is 100, so a short list can be stopped
    // early. A refusal at row 3 comes before that row is counted.
    EXPECT_EQ(CountRows(t, z, false, 1, 100, [&](int64_t r, int64_t rows) {
                  EXPECT_EQ(rows, 4);
                  steps.push_back(static_cast<int32_t>(r));
                  return r < 3;
              }),
              3);
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(column(8), (std::vector<std::string>{"1", "1", "", ""}));
    EXPECT_EQ(t.FirstWithoutResult(), 3);
    // Goes on from the returned row; 5 is one past the last of four rows. The results of the first
    // run stay in place.
    EXPECT_EQ(CountRows(t, z, false, 3, 100), 5);
    // 1 1 3 4 5 holds the drawn 1 twice: five hits by its number table
    EXPECT_EQ(column(5), (std::vector<std::string>{"1", "1", "0", "0"}));
    EXPECT_EQ(column(8), (std::vector<std::string>{"1", "1", "1", "0"}));
}

TEST_F(TipRowTableTest, LongListIsCountedInStretchesWithStepsAndAStop)
{
    // long enough to be counted on several threads between the steps
    TipRowTable t;
    loadEvery(t, 21);
    // Descending tip numbers turn the list round, so shown row and list index differ and a mix-up
    // of the two would give wrong counts below.
    t.Sort(1, 2);  // counted in the shown order
    const auto draws = randomDraws(40, 3);
    const Klassenzaehler z(draws);
    const int32_t interval = CountInterval(t.Rows());
    const int32_t stopAt = 3 * interval;
    std::vector<int32_t> steps;
    EXPECT_EQ(CountRows(t, z, false, 1, interval, [&](int64_t r, int64_t) {
                  steps.push_back(static_cast<int32_t>(r));
                  return r < stopAt;
              }),
              stopAt);
    // A stop at three times the interval allows three interval steps; the 50 come on top of them.
    // Ending exactly on stopAt shows that no later stretch reported a step after the refusal.
    EXPECT_EQ(steps.size(), 50u + 3u);
    EXPECT_EQ(steps.back(), stopAt);
    // Rows before the stop all have results and the stopped row has none, even though the work is
    // shared among threads. A gap would make this number smaller.
    EXPECT_EQ(t.FirstWithoutResult(), stopAt);
    EXPECT_EQ(CountRows(t, z, false, stopAt, interval), t.Rows() + 1);
    for (int32_t r = 1; r <= t.Rows(); ++r) {
        const Klassen d = direct(draws, t.Numbers(t.DataIndex(r)).data());
        ASSERT_EQ(t.CellText(r, 5) + " " + t.CellText(r, 6) + " " + t.CellText(r, 7),
                  std::to_string(d.e5) + " " + std::to_string(d.e4) + " " + std::to_string(d.e3))
            << r;
    }
}

TEST_F(TipRowTableTest, ListLongerThanTheTableThresholdCountsLikeAShortOne)
{
    std::vector<TippSatz> rows;
    // Goes down from the last combination, so the list is long and not in ascending order.
    for (int32_t id = 2118760; id >= 1; id -= 7)
        rows.push_back(testenv::RowOfId(id));
    // Four more than the threshold, because the count starts at row 5 and the rows still to be
    // counted must reach the threshold on their own.
    ASSERT_GE(static_cast<int32_t>(rows.size()), modTrefferzaehlung::kTabelleAbReihen + 4);
    // The table of all combinations has no entry for a repeat, so this row has to be counted by
    // its cells in the middle of a long run, and inverted as well.
    rows[10].Zahlen[1] = rows[10].Zahlen[0];  // not five distinct numbers
    WriteFile(list, Bytes(rows));
    TipRowTable t;
    ASSERT_TRUE(t.Load(list));
    const auto draws = randomDraws(40, 9);
    const Klassenzaehler z(draws);
    // from row 5 on, inverted
    EXPECT_EQ(CountRows(t, z, true, 5, CountInterval(t.Rows())), t.Rows() + 1);
    for (int32_t r = 1; r <= t.Rows(); ++r) {
        const int32_t i = t.DataIndex(r);
        // Rows ahead of the starting row must stay without a result.
        if (r < 5) {
            ASSERT_FALSE(t.HasResult(i)) << r;
            continue;
        }
        ASSERT_TRUE(t.HasResult(i)) << r;
        // The expected value is the plain count turned round by the function the program uses, so
        // this checks the path through the table, while the complement test checks the inversion
        // itself.
        const Klassen d = modTrefferzaehlung::Umgekehrt(t.Numbers(i).data(), direct(draws, t.Numbers(i).data()));
        const Klassen& k = t.Result(i);
        ASSERT_EQ(std::tie(k.e5, k.e4, k.e3), std::tie(d.e5, d.e4, d.e3)) << r;
    }
}

TEST_F(CountedTable, SelectionIsCountedPerRow)
{
    t.Select(1, true);
    t.Select(3, true);
    // Selecting a selected row again must not raise the count, so SelCount stays at 2.
    t.Select(3, true);
    EXPECT_EQ(t.SelCount(), 2);
    EXPECT_TRUE(t.Selected(3));
    t.Select(1, false);
    EXPECT_EQ(t.SelCount(), 1);
    EXPECT_FALSE(t.Selected(1));
    t.ClearSelection();
    EXPECT_EQ(t.SelCount(), 0);
    EXPECT_FALSE(t.Selected(3));
}

TEST_F(CountedTable, TypeAheadFindsTheTipNumberFromTheCurrentRowOn)
{
    // Takes the typed text and the shown row to start from. 0 means nothing was found, which also
    // holds for an empty text.
    EXPECT_EQ(t.FindTipNumber("3", 1), 3);
    EXPECT_EQ(t.FindTipNumber("1", 2), 1);  // wraps to the top
    EXPECT_EQ(t.FindTipNumber("9", 1), 0);
    EXPECT_EQ(t.FindTipNumber("", 1), 0);
}

TEST_F(TipRowTableTest, RangeDrawsComeByRecordNumberAndStayInsideTheFile)
{
    // two draws in week 13/2022: Tuesday and Friday
    WriteFile(tmp("z.dat"), testenv::RecordBytes({testenv::DrawOf({1, 2, 3, 4, 5}, "25.03.2022", "12/2022 "),
                                                  testenv::DrawOf({6, 7, 8, 9, 10}, "29.03.2022", "13/2022 "),
                                                  testenv::DrawOf({11, 12, 13, 14, 15}, "01.04.2022", "13/2022 ")}));
    DrawSet a, b;
    // From and to are record numbers counted from 1, both included. Two records share week
    // 13/2022, so the week alone could not pick the Tuesday draw.
    ASSERT_TRUE(RangeDraws(tmp("z.dat"), 2, 2, a, nullptr));
    ASSERT_TRUE(RangeDraws(tmp("z.dat"), 3, 3, b, nullptr));
    EXPECT_EQ(a.draws, (std::vector<Zahlenmenge>{maskOf({6, 7, 8, 9, 10})}));
    // The key names the source of a count; equal keys for the two draws of one week would let
    // results of one be resumed with the other.
    EXPECT_NE(a.key, b.key);
    // a still holds a draw from the first call; a size of 3 and not 4 shows that the old content
    // is replaced.
    ASSERT_TRUE(RangeDraws(tmp("z.dat"), 1, 3, a, nullptr));
    EXPECT_EQ(a.draws.size(), 3u);
    // A start before the first record, an end past the last, and a range turned round are all
    // refused with the same reason.
    for (auto [from, to] : {std::pair{0, 2}, {2, 4}, {3, 2}}) {
        std::string why;
        EXPECT_FALSE(RangeDraws(tmp("z.dat"), from, to, a, &why)) << from << "-" << to;
        EXPECT_NE(why.find("außerhalb"), std::string::npos) << why;
    }
}

TEST_F(TipRowTableTest, PseudoSourcesAreCheckedBeforeCounting)
{
    DrawSet d;
    std::string why;
    // typed rows: an empty cell holds no number, others must be 1..50
    ASSERT_TRUE(PseudoRowDraws({{"3", "12", "25", "33", "47"}, {"1", "", "3", "", "5"}}, {1, 2}, d, &why));
    EXPECT_EQ(d.draws, (std::vector<Zahlenmenge>{maskOf({3, 12, 25, 33, 47}), maskOf({1, 3, 5})}));
    const std::string key = d.key;
    // The key depends on the typed rows, so editing them makes earlier results belong to another
    // source.
    ASSERT_TRUE(PseudoRowDraws({{"3", "12", "25", "33", "48"}}, {1}, d, &why));
    EXPECT_NE(d.key, key);
    for (const char* v : {"51", "0", "-3"}) {
        // The faulty row is second in the input but carries the number 7, and the message must
        // name 7. One bad row refuses the whole source.
        EXPECT_FALSE(PseudoRowDraws({{"1", "2", "3", "4", "5"}, {"1", "2", v, "4", "5"}}, {4, 7}, d, &why)) << v;
        EXPECT_NE(why.find("Zeile 7"), std::string::npos) << why;
    }

    // a tip list as pseudo draws, in any letter case
    EXPECT_TRUE(IsPseudoList("/a/X.QXT"));
    EXPECT_TRUE(IsPseudoList("/a/x.tmp"));
    EXPECT_FALSE(IsPseudoList("/a/Pseudoziehungen.txt"));
    WriteFile(tmp("P.qxt"), Bytes({RowOf({1, 2, 3, 4, 5}), RowOf({6, 7, 8, 9, 10})}));
    ASSERT_TRUE(PseudoListDraws(tmp("P.qxt"), false, d, {}, &why));
    EXPECT_EQ(d.draws, (std::vector<Zahlenmenge>{maskOf({1, 2, 3, 4, 5}), maskOf({6, 7, 8, 9, 10})}));
    DrawSet inv;
    // Inverted and plain counts of the same file differ, so the key has to include the inversion
    // or one would be resumed with the other's results.
    ASSERT_TRUE(PseudoListDraws(tmp("P.qxt"), true, inv, {}, &why));
    EXPECT_NE(inv.key, d.key);
    TippSatz bad = RowOf({1, 2, 3, 4, 5});
    bad.Zahlen[2] = 77;
    WriteFile(tmp("B.qxt"), Bytes({RowOf({1, 2, 3, 4, 5}), bad}));
    EXPECT_FALSE(PseudoListDraws(tmp("B.qxt"), false, d, {}, &why));
    // The message names the record counted from 1, and the good row before it does not save the
    // list.
    EXPECT_NE(why.find("Reihe 2"), std::string::npos) << why;
    EXPECT_FALSE(PseudoListDraws(tmp("fehlt.qxt"), false, d, {}, &why));
}

TEST(DrawRange, PositionsAndCountsStayInsideTheList)
{
    const std::vector<std::string> e = {"F.01/2022 ", "D.13/2022 ", "F.13/2022 "};
    // Positions count from 1 and 0 means not found. Blanks around the entry or the search text do
    // not matter, but the leading day letter does: "13/2022" alone would fit two entries.
    EXPECT_EQ(EntryPosition(e, "F.13/2022"), 3);
    EXPECT_EQ(EntryPosition(e, " D.13/2022 "), 2);
    EXPECT_EQ(EntryPosition(e, "13/2022"), 0);
    // The start is to - n + 1, for example 104 - 10 + 1 = 95. For 500 draws this would be -395 and
    // is held at 1.
    struct Case {
        int32_t to;
        int64_t n;
        int32_t from;
    };
    // 100 draws ending at 104 start at 5, 10 at 95; more than there are
    // start at the first, none leaves the to-draw alone
    for (const Case& c : {Case{104, 100, 5}, Case{104, 10, 95}, Case{104, 1, 104}, Case{104, 500, 1},
                          Case{104, 0, 104}, Case{104, -2, 104}})
        EXPECT_EQ(FromForCount(c.to, c.n), c.from) << c.to << " " << c.n;
}

} // namespace

} // namespace test_TipRowTable_cases
