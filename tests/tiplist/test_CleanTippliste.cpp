#include "TestEnv.h"
#include "TipRows.h"

#include "core/ModTools_progress.h"
#include "tiplist/modTippliste.h"

#include <cstring>
#include <filesystem>
#include <set>

namespace test_CleanTippliste_cases {
namespace {

using namespace modTippliste;
using testenv::ReadRows;
using testenv::Row;
using testenv::WriteRows;
namespace fs = std::filesystem;

class CleanTipplisteTest : public testenv::ProgramFolderTest {};

// Invalid rows go, the rows behind them move up, IdNr 0 is fixed, a wrong
// but in-range IdNr stays, flags and marks pass through.
TEST_F(CleanTipplisteTest, DropsInvalidRowsAndFixesIdNr)
{
    TippSatz flagged = Row({3, 11, 24, 38, 49}, 4, 5, "0000042");
    flagged.FilterFlags = 0x40000005;
    flagged.FilterTreffer = 3;
    flagged.Markiert = 1;
    std::vector<TippSatz> in = {
        Row({1, 2, 3, 4, 5}, 1, 2, "0000001"),
        Row({0, 2, 3, 4, 5}, 1, 2, "0000001"),             // number 0
        Row({1, 2, 3, 4, 51}, 1, 2, "0000001"),            // number 51
        Row({1, 2, 3, 4, 6}, 13, 2, "0000001"),            // Euro number 13
        Row({10, 20, 30, 40, 50}, 0, 0, "0000002", 0),     // IdNr 0, no Euro numbers
        Row({45, 20, 30, 40, 50}, 1, 2, "0000002", 7),     // wrong but in range
        Row({9, 9, 30, 40, 50}, 1, 2, "0000003", 0),       // a number twice
        Row({1, 2, 3, 4, 7}, 1, 2, "0000003", 2118761),    // IdNr above the range
        flagged,
    };
    const std::string list = tmp("Liste.qxt");
    WriteRows(list, in);
    CleanResult r = CleanTippliste(list, 4, 12);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.rows, 9);
    EXPECT_EQ(r.kept, 5);
    EXPECT_EQ(fs::file_size(list), 5u * 24);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~tmp")));
    auto out = ReadRows(list);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].IdNr, 1);
    uint8_t z[5] = {10, 20, 30, 40, 50};
    EXPECT_EQ(out[1].IdNr, modGetID::IdNr5(z));
    EXPECT_EQ(out[2].IdNr, 7);
    EXPECT_EQ(out[3].IdNr, 3);  // 1 2 3 4 7
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[4]), 24),
              std::string(reinterpret_cast<const char*>(&flagged), 24));
}

// A list named in capitals uses its own work file beside it and survives the
// opening; a user's X.tmp stays.
TEST_F(CleanTipplisteTest, CapitalExtensionUsesTmpBesideIt)
{
    const std::string list = tmp("X.QXT");
    WriteRows(list, {Row({1, 2, 3, 4, 5}, 1, 2, "0000009")});
    testenv::WriteFile(tmp("X.tmp"), "the user's");
    testenv::WriteFile(tmp("X.QXT.~tmp"), "stale work file");
    CleanResult r = CleanTippliste(list, 1, 12);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(ReadRows(list).size(), 1u);
    EXPECT_FALSE(fs::exists(tmp("X.QXT.~tmp")));
    EXPECT_EQ(testenv::ReadFile(tmp("X.tmp")), "the user's");
}

// A failure leaves the list's bytes as they were and says what failed.
TEST_F(CleanTipplisteTest, FailureLeavesTheListAlone)
{
    const std::string list = tmp("L.qxt");
    WriteRows(list, {Row({1, 2, 3, 4, 5}), Row({0, 2, 3, 4, 5})});
    const std::string before = testenv::ReadFile(list);
    // the work file cannot be made: its name and every other it could take are held
    fs::create_directories(tmp("L.qxt.~tmp/blocked"));
    for (int n = 1; n <= 64; ++n)
        fs::create_directories(tmp(".TIRVO-" + std::to_string(n) + ".L.qxt.~tmp/blocked"));
    CleanResult r = CleanTippliste(list, 1, 12);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("L.qxt.~tmp"), std::string::npos) << r.error;
    EXPECT_EQ(testenv::ReadFile(list), before);

    CleanResult missing = CleanTippliste(tmp("gibtsnicht.qxt"), 1, 12);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

TEST_F(CleanTipplisteTest, EmptyListSucceeds)
{
    const std::string list = tmp("Leer.qxt");
    testenv::WriteFile(list, "");
    CleanResult r = CleanTippliste(list, 4, 12);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.kept, 0);
    EXPECT_EQ(fs::file_size(list), 0u);
}

// Rows without a number get one: a slip's first row a new one, the others
// the number of the row before; rows that have one keep it.
TEST_F(CleanTipplisteTest, NumbersSlipsInListOrder)
{
    struct Case {
        int rows, tips;
        std::vector<int> firstRows;  // 1-based rows that start a slip
    } cases[] = {
        {6, 3, {1, 4}},
        {4, 1, {1, 2, 3, 4}},
        {17, 8, {1, 9, 17}},
    };
    for (const auto& c : cases) {
        std::vector<TippSatz> in;
        for (int i = 0; i < c.rows; ++i)
            in.push_back(Row({1, 2, 3, 4, 5 + i}, 1, 2, i % 2 ? "0000000" : ""));
        const std::string list = tmp("S.qxt");
        WriteRows(list, in);
        CleanResult r = CleanTippliste(list, c.tips, 12);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.numbered, c.rows);
        auto out = ReadRows(list);
        std::set<std::string> distinct;
        for (int i = 0; i < c.rows; ++i) {
            const std::string nr = out[static_cast<size_t>(i)].ScheinNrText();
            EXPECT_EQ(nr.size(), 7u);
            EXPECT_GE(out[static_cast<size_t>(i)].ScheinNrValue(), 1);
            bool first = std::find(c.firstRows.begin(), c.firstRows.end(), i + 1) != c.firstRows.end();
            if (first)
                distinct.insert(nr);
            else
                EXPECT_EQ(nr, out[static_cast<size_t>(i - 1)].ScheinNrText()) << "row " << i + 1;
        }
        EXPECT_EQ(distinct.size(), c.firstRows.size());
        EXPECT_EQ(SlipCount(c.rows, c.tips), static_cast<int64_t>(c.firstRows.size()));
    }
}

// A drawn number never equals one a later row already carries: the pass
// predicts the generator's next draw and plants it further down the list.
TEST_F(CleanTipplisteTest, NewNumberAvoidsNumbersLaterInTheList)
{
    std::mt19937 copy = ScheinNrVergabe::Random();
    long next = std::uniform_int_distribution<long>(1, kMaxScheinNr)(copy);
    char planted[8];
    std::snprintf(planted, sizeof planted, "%07ld", next);
    const std::string list = tmp("P.qxt");
    WriteRows(list, {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6}, 1, 2, planted)});
    CleanResult r = CleanTippliste(list, 1, 12);
    ASSERT_TRUE(r.ok) << r.error;
    auto out = ReadRows(list);
    EXPECT_EQ(out[1].ScheinNrText(), planted);
    EXPECT_NE(out[0].ScheinNrValue(), next);
    EXPECT_GE(out[0].ScheinNrValue(), 1);
}

// Rows that have a number keep it, and the rows of their slip that lack one
// take it; a numbering session knows the list's numbers from one read.
TEST_F(CleanTipplisteTest, MissingNumbersFollowTheSlipsFirstRow)
{
    const std::string list = tmp("M.qxt");
    WriteRows(list, {Row({1, 2, 3, 4, 5}, 1, 2, "123"), Row({1, 2, 3, 4, 6}), Row({1, 2, 3, 4, 7}, 1, 2, "0"),
                     Row({1, 2, 3, 4, 8}, 1, 2, "0000777")});
    ScheinNrVergabe session(3);
    ASSERT_TRUE(session.Fill(list));
    EXPECT_EQ(session.ForRow(2, "123    "), "123    ");
    for (int slip = 0; slip < 50; ++slip) {
        const std::string fresh = session.ForRow(4, "123    ");
        EXPECT_EQ(fresh.size(), 7u);
        EXPECT_NE(NumericValue(fresh), 123);
        EXPECT_NE(NumericValue(fresh), 777);
    }
    ASSERT_TRUE(CleanTippliste(list, 3, 12).ok);
    auto out = ReadRows(list);
    EXPECT_EQ(out[1].ScheinNrText(), "123    ");
    EXPECT_EQ(out[2].ScheinNrText(), "123    ");
    EXPECT_EQ(out[3].ScheinNrText(), "0000777");
}

TEST(ScheinNrVergabeTest, DrawsOnlyUnusedNumbers)
{
    ScheinNrVergabe v(1);
    for (long n = 1; n <= kMaxScheinNr; ++n)
        if (n != 4711)
            v.MarkUsed(n);
    EXPECT_EQ(v.NewNumber(), "0004711");
    EXPECT_TRUE(v.IsUsed(4711));
    EXPECT_FALSE(v.IsUsed(0));  // "0000000" never blocks a draw
}

TEST(SlipArithmetic, RowsAndSlips)
{
    struct Case {
        int64_t rows;
        int tips;
        int64_t slips;
    } cases[] = {{0, 4, 0}, {9, 4, 3}, {8, 4, 2}, {17, 8, 3}, {5, 0, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(SlipCount(c.rows, c.tips), c.slips) << c.rows << "/" << c.tips;
    EXPECT_EQ(SlipOfRow(5, 4), 2);
    EXPECT_TRUE(StartsSlip(5, 4));
    EXPECT_FALSE(StartsSlip(6, 4));
    EXPECT_EQ(ModTools::FormatAnzahl(2118760, "."), "2.118.760");
    EXPECT_EQ(ModTools::FormatAnzahl(999, "."), "999");
}

TEST(TypedNumbers, CheckTippZahlenAndEuroZahlen)
{
    struct Case {
        const char* text;
        bool ok;
    } tipp[] = {
        {"01 02 03 04 05", true}, {"1 2 3 4 7", true},  {"45 20 30 40 50", true}, {"01 02 03 04", false},
        {"01 02 03 04 05 06", false}, {"01 02 03 04 51", false}, {"00 02 03 04 05", false},
        {"01 02 03 04 04", false}, {"01 02 x3 04 05", false}, {"01 02  03 04", false},
    };
    for (const auto& c : tipp)
        EXPECT_EQ(CheckTippZahlen(c.text, ' '), c.ok) << c.text;
    Case euro[] = {{"7 3", true}, {" 7 3 ", true}, {"5 5", false}, {"13 3", false}, {"7", false},
                   {" 3", false}, {"0 3", false}, {"7 3 4", true}};
    for (const auto& c : euro)
        EXPECT_EQ(CheckEuroZahlen(c.text, ' ', 12), c.ok) << c.text;
}


// Which stored slip numbers count as given: a list whose rows all have one
// is left untouched, a row without one makes the pass number it.
// A list opened after the tips per slip changed: numbered under an earlier
// count (every slip of that count with one number), it gets one number per
// slip of the current count, the first slip that carried a number keeping
// it. A list that fits the current count, repeats the user gave its slips,
// and a list when no earlier count is known stay byte for byte.
TEST_F(CleanTipplisteTest, AListNumberedUnderAnEarlierCountGetsOneNumberPerSlip)
{
    // per row the slip number it carries: "A" .. "D" stand for 1111111 ..
    struct Case {
        const char* what;
        std::string rows;             // one letter a row
        int tips;
        std::vector<int> earlier;
        std::string slips;            // per slip of `tips` rows: its letter, "*" for a new number
    } cases[] = {
        {"eight a slip, now four", "AAAAAAAABBBBBBBB", 4, {8}, "A*B*"},
        {"one slip of eight, now four", "AAAAAAAA", 4, {8}, "A*"},
        {"eight a slip, now one", "AAAAAAAA", 1, {8}, "A*******"},
        {"four a slip, now eight", "AAAABBBBCCCCDD", 8, {4}, "AC"},
        {"three a slip, now two", "AAABBBCCC", 2, {3}, "A*BC*"},
        {"one of several earlier counts", "AAAAAAAABBBB", 4, {3, 2}, "A*B"},
        {"numbered for the count now", "AAAABBBBCC", 4, {8}, ""},
        {"the user's repeat, numbered for four", "AAAAAAAABBBBCCCC", 4, {8}, ""},
        {"no earlier count known", "AAAAAAAABBBBBBBB", 4, {}, ""},
        {"the earlier count is the one now", "AAAAAAAA", 4, {4}, ""},
    };
    auto number = [](char letter) { return std::string(7, static_cast<char>('1' + (letter - 'A'))); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TippSatz> in;
        for (size_t i = 0; i < c.rows.size(); ++i)
            in.push_back(Row({1, 2, 3, 4, 5 + static_cast<int>(i)}, 1, 2, number(c.rows[i])));
        const std::string list = tmp("R.qxt");
        WriteRows(list, in);
        const std::string before = testenv::ReadFile(list);
        const CleanResult r = CleanTippliste(list, c.tips, 12, false, c.earlier);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.kept, static_cast<int64_t>(c.rows.size()));
        if (std::string(c.slips).empty()) {
            EXPECT_FALSE(r.rewritten);
            EXPECT_TRUE(testenv::ReadFile(list) == before);
            continue;
        }
        const auto out = ReadRows(list);
        ASSERT_EQ(out.size(), c.rows.size());
        std::set<std::string> seen;
        for (size_t slip = 0; slip < c.slips.size(); ++slip) {
            const size_t first = slip * static_cast<size_t>(c.tips);
            const std::string nr = out[first].ScheinNrText();
            for (size_t i = first; i < std::min(first + static_cast<size_t>(c.tips), out.size()); ++i)
                EXPECT_EQ(out[i].ScheinNrText(), nr) << "row " << i + 1 << " of slip " << slip + 1;
            EXPECT_TRUE(seen.insert(nr).second) << "slip " << slip + 1 << " repeats " << nr;
            if (c.slips[slip] == '*') {
                EXPECT_GE(out[first].ScheinNrValue(), 1);
                for (char l = 'A'; l <= 'D'; ++l)
                    EXPECT_NE(nr, number(l)) << "slip " << slip + 1;
            } else {
                EXPECT_EQ(nr, number(c.slips[slip])) << "slip " << slip + 1;
            }
        }
        EXPECT_EQ(SlipCount(static_cast<int64_t>(out.size()), c.tips), static_cast<int64_t>(c.slips.size()));
        // the numbers, nothing else
        for (size_t i = 0; i < out.size(); ++i) {
            TippSatz want = in[i];
            std::memcpy(want.ScheinNr, out[i].ScheinNr, 7);
            EXPECT_EQ(std::memcmp(&want, &out[i], sizeof want), 0) << "row " << i + 1;
        }
    }
}

TEST_F(CleanTipplisteTest, SlipNumberFormsThatLeaveAListUntouched)
{
    struct Case {
        std::string nr;
        bool given;
    } cases[] = {
        {"0000123", true},          {"123    ", true},  {"   45  ", true},  {"9999999", true},
        {"12a4567", true},          {" 1 2 3 ", true},  {"0000000", false}, {"       ", false},
        {std::string(7, '\0'), false}, {"000000a", false}, {"-000001", false}, {"a123456", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.nr + "\"");
        TippSatz t = Row({1, 2, 3, 4, 5}, 1, 2);
        std::memcpy(t.ScheinNr, c.nr.data(), 7);
        const std::string list = tmp("F.qxt");
        WriteRows(list, {Row({6, 7, 8, 9, 10}, 3, 4, "7654321"), t});
        const CleanResult r = CleanTippliste(list, 1, 12);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.rewritten, !c.given);
        EXPECT_EQ(r.numbered, c.given ? 0 : 1);
    }
}

// Each of the five numbers at the edges of 1..50, with the flag bytes that
// follow the numbers in the record all set or all clear: only a number out
// of range makes the opening rewrite the list.
TEST_F(CleanTipplisteTest, NumberRangeAtEveryPosition)
{
    const int values[] = {0, 1, 50, 51, 77, 127, 128, 178, 255};
    for (int32_t flags : {int32_t{0}, int32_t{-1}})
        for (int pos = 0; pos < 5; ++pos)
            for (int v : values) {
                SCOPED_TRACE("position " + std::to_string(pos) + " value " + std::to_string(v) + " flags " +
                             std::to_string(flags));
                TippSatz t = Row({11, 22, 33, 44, 45}, 1, 2, "0000007", 1);
                t.Zahlen[pos] = static_cast<uint8_t>(v);
                t.FilterFlags = flags;
                const std::string list = tmp("R.qxt");
                WriteRows(list, {Row({6, 7, 8, 9, 10}, 3, 4, "7654321"), t});
                const CleanResult r = CleanTippliste(list, 1, 12);
                ASSERT_TRUE(r.ok) << r.error;
                const bool valid = v >= 1 && v <= 50;
                EXPECT_EQ(r.rewritten, !valid);
                EXPECT_EQ(r.kept, valid ? 2 : 1);
            }
}

// The sums gathered by the clean-up's read are those of the rows the list
// holds afterwards, as a separate count finds them.
TEST_F(CleanTipplisteTest, FilterSumsOfTheCleanedList)
{
    auto row = [](std::initializer_list<int> z, uint8_t treffer, uint8_t mark, const char* nr) {
        TippSatz t = Row(z, 1, 2, nr);
        t.FilterTreffer = treffer;
        t.Markiert = mark;
        return t;
    };
    struct Case {
        const char* what;
        std::vector<TippSatz> rows;
        bool rewritten, sumsOk;
    } cases[] = {
        {"clean", {row({1, 2, 3, 4, 5}, 0, 0, "0000001"), row({1, 2, 3, 4, 6}, 30, 1, "0000002"),
                   row({1, 2, 3, 4, 7}, 0, 0, "0000003"), row({1, 2, 3, 4, 8}, 4, 0, "0000004"),
                   row({1, 2, 3, 4, 9}, 0, 1, "0000005")},
         false, true},
        {"dropped and numbered rows", {row({1, 2, 3, 4, 5}, 2, 0, ""), row({0, 2, 3, 4, 6}, 7, 1, "0000002"),
                                       row({1, 2, 3, 4, 7}, 2, 1, "0000003")},
         true, true},
        {"more than 30 filters", {row({1, 2, 3, 4, 5}, 31, 0, "0000001"), row({1, 2, 3, 4, 6}, 1, 0, "0000002")},
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = tmp("Summen.qxt");
        WriteRows(list, c.rows);
        const CleanResult r = CleanTippliste(list, 1, 12, true);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.rewritten, c.rewritten);
        EXPECT_EQ(r.sumsOk, c.sumsOk);
        FilterSums counted;
        std::string why;
        EXPECT_EQ(CountFilterSums(list, counted, &why), c.sumsOk);
        EXPECT_EQ(r.sumsError, why);
        if (!c.sumsOk)
            continue;
        for (int k = 0; k <= 30; ++k) {
            EXPECT_EQ(r.sums.sums[k], counted.sums[k]) << k;
            EXPECT_EQ(r.sums.marked[k], counted.marked[k]) << k;
        }
        EXPECT_EQ(r.sums.anyMarked, counted.anyMarked);
    }
    // against hand counts, so that both cannot be wrong alike
    WriteRows(tmp("Summen.qxt"), cases[0].rows);
    const CleanResult r = CleanTippliste(tmp("Summen.qxt"), 1, 12, true);
    EXPECT_EQ(r.sums.sums[0], 3);
    EXPECT_EQ(r.sums.sums[4], 1);
    EXPECT_EQ(r.sums.sums[30], 1);
    EXPECT_TRUE(r.sums.marked[0]);
    EXPECT_TRUE(r.sums.marked[30]);
    EXPECT_FALSE(r.sums.marked[4]);
    EXPECT_TRUE(r.sums.anyMarked);

    // a mark only counts as 1; one mark anywhere among many unmarked rows is seen
    for (int at : {0, 1, 6, 7, 8}) {
        SCOPED_TRACE("mark at row " + std::to_string(at));
        std::vector<TippSatz> rows;
        for (int i = 0; i < 9; ++i)
            rows.push_back(row({1, 2, 3, 4, 10 + i}, 5, i == at ? 1 : 2, "0000009"));
        WriteRows(tmp("Summen.qxt"), rows);
        const CleanResult m = CleanTippliste(tmp("Summen.qxt"), 1, 12, true);
        ASSERT_TRUE(m.sumsOk);
        EXPECT_EQ(m.sums.sums[5], 9);
        EXPECT_TRUE(m.sums.marked[5]);
    }
    std::vector<TippSatz> twos(4, row({1, 2, 3, 4, 5}, 6, 2, "0000009"));
    WriteRows(tmp("Summen.qxt"), twos);
    EXPECT_FALSE(CleanTippliste(tmp("Summen.qxt"), 1, 12, true).sums.anyMarked);
}

} // namespace

} // namespace test_CleanTippliste_cases
