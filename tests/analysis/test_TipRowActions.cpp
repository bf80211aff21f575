// What the tip-row comparison does with its rows beyond counting: marking,
// joining, splitting and the column sums of the sum protocol.
#include "ListRows.h"
#include "TestEnv.h"

#include "analysis/tiprowcompare/TipRowJoin.h"
#include "analysis/tiprowcompare/TipRowMarking.h"
#include "analysis/tiprowcompare/TipRowSums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace test_TipRowActions_cases {
namespace {

using namespace tiprowcompare;
using modTrefferzaehlung::Klassen;
using testenv::ReadRows;
using testenv::Row;
using testenv::WriteRows;

// The same seed gives the same rows on every platform, since the output of std::mt19937 is fixed
// by the standard. Tests can therefore rely on what a given seed contains.
std::vector<TippSatz> randomRows(int n, uint32_t seed)
{
    std::mt19937 g(seed);
    std::vector<TippSatz> rows;
    while (static_cast<int>(rows.size()) < n) {
        std::vector<int> z;
        while (z.size() < 5) {
            const int v = 1 + static_cast<int>(g() % 50);
            // A number already drawn is discarded and drawn again, so a row ends up with five
            // different numbers from 1 to 50.
            if (std::find(z.begin(), z.end(), v) == z.end())
                z.push_back(v);
        }
        std::sort(z.begin(), z.end());
        rows.push_back(Row({z[0], z[1], z[2], z[3], z[4]}, 1 + static_cast<int>(g() % 10), 2, "123"));
        // The mark, the slip number and the random flags are set so that joining has something to
        // clear, and so that a field lost in copying shows up in the byte comparison.
        rows.back().Markiert = 1;
        rows.back().FilterFlags = static_cast<int32_t>(g());
    }
    return rows;
}

bool sameRecord(const TippSatz& a, const TippSatz& b)
{
    // Compares all bytes of the record, so fields that no test names are covered too.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class TipRowActions : public testenv::ProgramFolderTest {
protected:
    std::string list(const std::string& name, const std::vector<TippSatz>& rows)
    {
        const std::string path = tmp(name);
        WriteRows(path, rows);
        return path;
    }
    TipRowTable load(const std::string& path)
    {
        TipRowTable t;
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a table.
        EXPECT_TRUE(t.Load(path));
        return t;
    }
};

// ---------------------------------------------------------------- marking

TEST_F(TipRowActions, PositionAndSplitMenusMarkTheirRows)
{
    // The second argument selects odd rows (0), even rows (1) or all rows (2). Row numbers start
    // at 1.
    EXPECT_EQ(RowsByPosition(7, 0), (std::vector<int32_t>{1, 3, 5, 7}));
    EXPECT_EQ(RowsByPosition(7, 1), (std::vector<int32_t>{2, 4, 6}));
    EXPECT_EQ(RowsByPosition(3, 2), (std::vector<int32_t>{1, 2, 3}));

    // 60 random rows give every kind of split; a sort must not matter
    TipRowTable t = load(list("a.qxt", randomRows(60, 3)));
    // After sorting, a grid row no longer matches its file position. The pattern search must
    // return grid rows, as the expectation built from CellText below does.
    t.Sort(4, 2);
    for (int index = 0; index < kTakenEntries; ++index) {
        const std::string pattern(TakenPattern(index));
        SCOPED_TRACE(std::string(TakenCaption(index)));
        // The expected rows are those whose split text in column 4 occurs in the pattern. The test
        // for an empty pattern makes a separator entry expect no rows.
        std::vector<int32_t> want;
        for (int32_t r = 1; r <= t.Rows(); ++r)
            if (!pattern.empty() && pattern.find(t.CellText(r, 4)) != std::string::npos)
                want.push_back(r);
        EXPECT_EQ(RowsByPattern(t, pattern), want);
        // A menu entry without a pattern is exactly one whose caption is the separator "-".
        EXPECT_EQ(pattern.empty(), TakenCaption(index) == "-");
    }
    EXPECT_EQ(TakenPattern(9), "2/3-3/2-4/1");
    EXPECT_EQ(TakenCaption(15), "1/4 + 2/3 + 3/2 + 4/1 + 5/0 markieren");
}

TEST_F(TipRowActions, QuickSelectionTestsTheColumnOfItsCaption)
{
    // options with a column of their caption: 5+0, 4+0, 3+0, Gewinne
    std::vector<int> withColumn;
    // QuickColumn gives 0 for an option that has no column, so only the options that can select
    // anything are collected.
    for (int j = 0; j < kQuickOptions; ++j)
        if (QuickColumn(j))
            withColumn.push_back(j);
    EXPECT_EQ(withColumn, (std::vector<int>{2, 5, 9, 13}));
    EXPECT_EQ(QuickColumn(9), 7);
    EXPECT_EQ(QuickColumn(13), 8);

    TipRowTable t = load(list("a.qxt", randomRows(6, 5)));
    // e5, e4, e3 of the rows 1..6; row 6 has no result yet
    const Klassen k[] = {{0, 0, 0}, {0, 1, 2}, {0, 0, 3}, {1, 0, 4}, {0, 2, 13}};
    // SetResult counts rows from 0, whereas the selections below return row numbers from 1.
    for (int i = 0; i < 5; ++i)
        t.SetResult(i, k[i]);

    struct Case {
        const char* what;
        int option;
        const char* range;
        std::vector<int32_t> rows;
        bool tickedAfter;
    };
    // The row without a result passes "-12" but not "1 - 3", so it behaves like a count of 0. Row
    // 5, with 13, falls outside "-12", yet "12-" selects nothing because an open upper end is not
    // read as unlimited. The total column adds the three classes: row 4 has 1+0+4 = 5 and lies
    // within "3-5".
    const Case cases[] = {
        {"blanks around the minus", 9, "1 - 3", {2, 3}, true},
        {"no lower bound", 9, "-12", {1, 2, 3, 4, 6}, true},
        {"no upper bound", 9, "12-", {}, true},
        {"no minus unticks", 9, "123", {}, false},
        {"one character", 9, "5", {}, true},
        {"two characters", 9, "-4", {}, true},
        {"total column", 13, "3-5", {2, 3, 4}, true},
        {"5+0", 2, "1-1", {4}, true},
        {"option without column", 0, "0-99999", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // RowsByRanges may clear the tick of an option, so each case starts with fresh options and
        // the tick is checked only after the call.
        QuickOptions o;
        o[static_cast<size_t>(c.option)] = {true, c.range};
        EXPECT_EQ(RowsByRanges(t, o), c.rows);
        EXPECT_EQ(o[static_cast<size_t>(c.option)].ticked, c.tickedAfter);
    }
    // ticked options are ORed; an unticked one takes no part
    QuickOptions o;
    // 5+0 from 1 to 9 matches row 4, and 4+0 equal to 2 matches row 5. The unticked range 0-99
    // would add the other rows with results if it took part.
    o[2] = {true, "1-9"};
    o[5] = {true, "2-2"};
    o[9] = {false, "0-99"};
    EXPECT_EQ(RowsByRanges(t, o), (std::vector<int32_t>{4, 5}));
    EXPECT_TRUE(AnyQuickOptionTicked(o));
    EXPECT_FALSE(AnyQuickOptionTicked(QuickOptions{}));
}

TEST_F(TipRowActions, CombinationsMatchNeighbouringNumbersOnly)
{
    // In the second row 20 stands between 12 and 33, so "12 33" matches rows 1 and 3 only.
    TipRowTable t = load(list("A.qxt", {Row({7, 12, 33, 41, 48}), Row({12, 20, 33, 40, 50}), Row({1, 2, 10, 12, 33})}));
    EXPECT_EQ(RowsWithCombination(t, "12 33"), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(RowsWithCombination(t, "07 33"), (std::vector<int32_t>{}));
    EXPECT_EQ(RowsWithAnyCombination(t, {"", "20 33", "41 48"}), (std::vector<int32_t>{1, 2}));
    // The first value is the total, followed by one count for each text: 2 + 0 + 3 = 5. An empty
    // text counts nothing but keeps its place.
    EXPECT_EQ(CountCombinations(t, {"12 33", "", "12"}), (std::vector<int32_t>{5, 2, 0, 3}));
    EXPECT_EQ(JoinStem("A.qxt") + "12 33", "A_12 33");
    EXPECT_EQ(TestCombinations("prog x").size(), 8u);
    EXPECT_EQ(TestCombinations("prog x").front(), "01 02 10");
    EXPECT_EQ(TestCombinations("prog x").back(), "01 09 10");
    EXPECT_TRUE(TestCombinations("prog X").empty());
}

// ---------------------------------------------------------------- join and split

TEST_F(TipRowActions, JoinWritesTheMarkedRecordsInGridOrderWithSlipAndMarkCleared)
{
    const auto rows = randomRows(5, 11);
    const std::string src = list("src.qxt", rows);
    TipRowTable t = load(src);
    // The order reverses the grid, while Select takes file positions from 0. Positions 0, 2 and 3
    // are records 1, 3 and 4, which the grid order returns as 4, 3, 1.
    t.SetOrder({4, 3, 2, 1, 0}, "tnr DESC");
    for (int i : {0, 2, 3})
        t.Select(i, true);
    const auto records = GridRecords(t, true);
    EXPECT_EQ(records, (std::vector<int32_t>{4, 3, 1}));

    std::vector<int64_t> seen;
    // Progress is asked for every 2 records, so with 3 records the callback runs once, at 2.
    ASSERT_TRUE(JoinRows(src, records, tmp("Auswahl.qxt"), 2, [&](int64_t i, int64_t n) {
        EXPECT_EQ(n, 3);
        seen.push_back(i);
    }));
    EXPECT_EQ(seen, (std::vector<int64_t>{2}));
    const auto out = ReadRows(tmp("Auswahl.qxt"));
    ASSERT_EQ(out.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        TippSatz want = rows[static_cast<size_t>(records[k] - 1)];
        // Exactly seven bytes are written, a 0 and six blanks, with no terminating zero, because
        // the comparison covers the whole field.
        std::memcpy(want.ScheinNr, "0      ", 7);
        want.Markiert = 0;
        EXPECT_TRUE(sameRecord(out[k], want)) << k;
    }

    // a record the list lacks: no new list at all
    std::string why;
    // Record 1 is valid and record 0 is not, so the failure comes from the second entry. Neither
    // the new list nor its work file may remain.
    EXPECT_FALSE(JoinRows(src, {1, 0}, tmp("Bad.qxt"), 1, {}, &why));
    EXPECT_FALSE(std::filesystem::exists(tmp("Bad.qxt")));
    EXPECT_FALSE(std::filesystem::exists(tmp("Bad.qxt.~wrk")));
    EXPECT_FALSE(why.empty());

    EXPECT_EQ(JoinName("Auswahl.qxt"), "Auswahl");
    // Both endings are removed, but the blanks around the name stay.
    EXPECT_EQ(JoinName(" a.qxt.qxt "), " a ");
    EXPECT_TRUE(NameHasFolder("../x"));
    EXPECT_TRUE(NameHasFolder("a\\b"));
    EXPECT_FALSE(NameHasFolder("a b"));
}

TEST_F(TipRowActions, SplitGivesConsecutiveBlocksOfTheGridOrder)
{
    struct Case {
        int rows, n;
        std::vector<size_t> sizes;  // lists written
    };
    // The block size is rows divided by n, rounded up. 10 into 3 gives blocks of 4, 4 and 2. 6
    // into 4 fills three blocks of 2 and still writes an empty fourth, whereas 5 into 4 ends with
    // the short third.
    const Case cases[] = {{10, 3, {4, 4, 2}}, {6, 4, {2, 2, 2, 0}}, {5, 4, {2, 2, 1}}, {8, 4, {2, 2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " into " + std::to_string(c.n));
        const auto rows = randomRows(c.rows, static_cast<uint32_t>(c.rows));
        const std::string dir = tmp("split" + std::to_string(c.rows));
        std::filesystem::create_directories(dir);
        const std::string src = dir + "/l.qxt";
        WriteRows(src, rows);
        TipRowTable t = load(src);
        t.Sort(1, 2);  // descending tip numbers: the grid order differs from the file
        const auto records = GridRecords(t, false);
        // an older list _1 with more rows is replaced whole
        WriteRows(SplitListPath(dir, "abc.qxt", 1), randomRows(20, 99));
        std::vector<std::string> written;
        ASSERT_TRUE(SplitRows(src, records, c.n, dir, "abc.qxt", &written));
        ASSERT_EQ(written.size(), c.sizes.size());
        // Runs on across the lists, so a record that is skipped, repeated or out of order between
        // two blocks shows as a mismatch.
        size_t at = 0;
        for (size_t k = 0; k < written.size(); ++k) {
            EXPECT_EQ(written[k], dir + "/abc.qxt_" + std::to_string(k + 1) + ".qxt");
            const auto got = ReadRows(written[k]);
            ASSERT_EQ(got.size(), c.sizes[k]);
            for (const TippSatz& r : got)
                EXPECT_TRUE(sameRecord(r, rows[static_cast<size_t>(records[at++] - 1)]));
        }
        EXPECT_EQ(at, static_cast<size_t>(c.rows));
        EXPECT_FALSE(std::filesystem::exists(SplitListPath(dir, "abc.qxt", static_cast<int>(written.size()) + 1)));
    }
    std::string why;
    // A count of 32768 is refused before any list is written. The source split10/l.qxt is the one
    // left by the first case above.
    EXPECT_FALSE(SplitRows(tmp("split10/l.qxt"), {1}, 32768, tmp("split10"), "b", nullptr, &why));
    EXPECT_FALSE(std::filesystem::exists(tmp("split10/b_1.qxt")));
    EXPECT_FALSE(SplitRows(tmp("missing.qxt"), {}, 2, tmp(""), "c", nullptr, &why));
    EXPECT_FALSE(std::filesystem::exists(tmp("c_1.qxt")));

    // a list the door keeps (No, or write-protected) ends the split before it,
    // untouched; the lists before it are written
    const std::string kept = SplitListPath(tmp("split10"), "d", 2);
    testenv::WriteFile(kept, "eigene Liste");
    std::vector<std::string> asked, written;
    // The callback is asked once for each target path, and its false for list 2 stops the split.
    // List 3 is therefore neither asked about nor written.
    EXPECT_FALSE(SplitRows(tmp("split10/l.qxt"), GridRecords(load(tmp("split10/l.qxt")), false), 3, tmp("split10"), "d",
                           &written, &why, [&](const std::string& path) {
                               asked.push_back(path);
                               return path != kept;
                           }));
    EXPECT_EQ(asked, (std::vector<std::string>{SplitListPath(tmp("split10"), "d", 1), kept}));
    EXPECT_EQ(written, (std::vector<std::string>{SplitListPath(tmp("split10"), "d", 1)}));
    EXPECT_EQ(testenv::ReadFile(kept), "eigene Liste");
    EXPECT_FALSE(std::filesystem::exists(SplitListPath(tmp("split10"), "d", 3)));
}

// ---------------------------------------------------------------- sums and protocol

TEST_F(TipRowActions, SumBlockAlignsEveryValueUnderItsCaption)
{
    TipRowTable t = load(list("a.qxt", randomRows(60, 3)));
    EXPECT_FALSE(ColumnSums(t).has_value()) << "no selected row: no block";
    // two rows of different splits, one without result
    int32_t a = -1, b = -1, c = -1;
    for (int32_t i = 0; i < t.Rows(); ++i) {
        // Over gives the first figure of the split, so 1 finds a 1/4 row and 3 finds two 3/2 rows.
        if (a < 0 && t.Over(i) == 1)
            a = i;
        else if (b < 0 && t.Over(i) == 3)
            b = i;
        else if (c < 0 && t.Over(i) == 3 && i != b)
            c = i;
    }
    ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0);
    // The sums are 0+1 = 1, 1+3 = 4 and 12+1500 = 1512, in total 1517, printed with a point for
    // thousands. The third selected row has no result and adds only to the row count.
    t.SetResult(a, {0, 1, 12});
    t.SetResult(b, {1, 3, 1500});
    for (int32_t i : {a, b, c})
        t.Select(i, true);
    const auto block = ColumnSums(t);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->rows, 3);
    EXPECT_EQ(block->pattern, "1/4 3/2");
    EXPECT_EQ(block->header, "AUSWAHL-BEZEICHNER         Tippanzahl 5+0 4+0   3+0  Gewinne");
    EXPECT_EQ(block->values, "   1   4 1.512    1.517");

    const auto lines = SumLines(*block, "L");
    ASSERT_TRUE(lines.has_value());
    // The label fills 25 characters and the row count is right-aligned in the next 12, which ends
    // it under Tippanzahl.
    EXPECT_EQ(*lines, (std::vector<std::string>{block->header, std::string(block->header.size(), '-'),
                                                "L" + std::string(24 + 11, ' ') + "3" + block->values, ""}));
    EXPECT_EQ((*lines)[2].size(), (*lines)[0].size()) << "the total ends under Gewinne";
    EXPECT_EQ((*SumLines(*block, ""))[2].substr(0, 25), std::string(25, ' '));
    EXPECT_EQ((*SumLines(*block, std::string(25, 'x')))[2].substr(0, 26), std::string(25, 'x') + " ");
    // A label of 25 characters fills its field exactly. One more gives no lines at all instead of
    // a shortened label.
    EXPECT_FALSE(SumLines(*block, std::string(26, 'x')).has_value());
    // the label's width counts characters
    EXPECT_EQ((*SumLines(*block, "Ä"))[2], "Ä" + (*lines)[2].substr(1));
}

TEST_F(TipRowActions, ProtocolHeadAndLinesAreAppended)
{
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so 125 and 1 stand for February 2025.
    when.tm_year = 125;
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    const std::string path = tmp("p.TRV");
    for (const std::string& l : ProtocolHead(path, when))
        ASSERT_TRUE(AppendProtocolLine(path, l));
    ASSERT_TRUE(AppendProtocolLine(path, "x"));
    // Binary mode keeps the carriage returns visible, so the line endings themselves are part of
    // the comparison.
    std::ifstream f(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(text, "Tippreihenvergleich Summen-Protokoll: " + path + "\r\nerstellt am: 03.02.2025  14:05:09\r\n \r\nx\r\n");
    std::string why;
    // Appending does not create missing folders. It fails and gives a reason.
    EXPECT_FALSE(AppendProtocolLine(tmp("no/such/folder.TRV"), "x", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(AppendProtocolLine("", "x"));
}

} // namespace

} // namespace test_TipRowActions_cases
