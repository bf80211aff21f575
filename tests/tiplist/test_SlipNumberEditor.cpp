// The slip-number editor's file work: loading one number per slip, the
// table's number forms, enumeration, the repeat check and saving.
#include "ListRows.h"
#include "TestEnv.h"

#include "tiplist/modScheinNrVergabe.h"
#include "platform/WorkFile.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_SlipNumberEditor_cases {
namespace ns = modScheinNrVergabe;

namespace {

class SlipNumberEditor : public ProgramFolderTest {
protected:
    std::string list() const { return tmp("Liste.qxt"); }
    // rows 1..n, row i carrying slip number `numbers(i)`
    std::vector<TippSatz> rows(int n, const std::function<std::string(int)>& numbers)
    {
        std::vector<TippSatz> out;
        for (int i = 1; i <= n; ++i)
            out.push_back(RowOfId(1000 * i + 7, (1 << 30) | i, static_cast<uint8_t>(i % 2), numbers(i)));
        return out;
    }
};

TEST(SlipNumberForms, TableAndRowFormsOfANumber)
{
    struct Case {
        const char* in;
        const char* shown;     // as loaded from a row
        const char* reformat;  // after typing
        const char* plain;     // as saved into rows
    } cases[] = {
        {"12     ", "0000012", "0000012", "12"},
        {"0000123", "0000123", "0000123", "123"},
        {"1234567", "1234567", "1234567", "1234567"},
        {"0", "0000000", "0000001", "0"},
        {"", "0000000", "0000001", "0"},
        {"  42", "0000042", "0000042", "42"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ns::ShowText(c.in), c.shown) << c.in;
        EXPECT_EQ(ns::Reformat(c.in), c.reformat) << c.in;
        EXPECT_EQ(ns::PlainDigits(c.in), c.plain) << c.in;
    }
}

// One form for every view and for what the editor saves: seven digits with
// leading zeros, also for the plain digits an earlier editor saved; a field
// without a number stays as it stands.
TEST(SlipNumberForms, EveryViewShowsAndTheEditorStoresTheSevenDigits)
{
    const struct {
        const char* stored;
        const char* shown;   // list, listing, preview, PDF
        const char* saved;   // what the editor writes for the number it shows
    } cases[] = {
        {"368648 ", "0368648", "0368648"}, {"0368648", "0368648", "0368648"}, {"42     ", "0000042", "0000042"},
        {"9999999", "9999999", "9999999"}, {"0      ", "0      ", "0"},       {"       ", "       ", "0"},
        {"0000000", "0000000", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ns::Shown(c.stored), c.shown) << "'" << c.stored << "'";
        EXPECT_EQ(ns::Stored(ns::ShowText(c.stored)), c.saved) << "'" << c.stored << "'";
    }
}

TEST_F(SlipNumberEditor, LoadsTheFirstRowsNumberOfEachSlip)
{
    // 17 rows, 8 a slip: slips of rows 1-8, 9-16 and 17
    WriteRows(list(), rows(17, [](int i) { return i == 1 ? "555" : i == 9 ? "       " : "99" + std::to_string(i); }));
    std::vector<int64_t> steps;
    auto r = ns::LoadSlipNumbers(list(), 8, [&](int64_t done, int64_t) {
        steps.push_back(done);
        return true;
    });
    ASSERT_EQ(r.status, ns::LoadResult::Ok) << r.error;
    EXPECT_EQ(r.rows, 17);
    EXPECT_EQ(r.numbers, (std::vector<std::string>{"555    ", "0000000", "9917   "}));
    EXPECT_EQ(steps, (std::vector<int64_t>{2, 4, 6, 8, 10, 12, 14, 16})) << "17 rows: a step every 2 rows";

    // a tips-per-slip of 0 counts as 1
    r = ns::LoadSlipNumbers(list(), 0);
    EXPECT_EQ(r.numbers.size(), 17u);
}

TEST_F(SlipNumberEditor, LoadEndsOnEmptyMissingAndStopped)
{
    WriteFile(list(), "");
    EXPECT_EQ(ns::LoadSlipNumbers(list(), 8).status, ns::LoadResult::Empty);
    EXPECT_EQ(ns::LoadSlipNumbers(tmp("fehlt.qxt"), 8).status, ns::LoadResult::Failed);
    EXPECT_FALSE(fs::exists(tmp("fehlt.qxt")));
    WriteRows(list(), rows(40, [](int) { return "1"; }));
    auto r = ns::LoadSlipNumbers(list(), 1, [](int64_t done, int64_t) { return done < 20; });
    EXPECT_EQ(r.status, ns::LoadResult::Cancelled);
    EXPECT_TRUE(r.numbers.empty());
}

TEST(SlipNumberEnumeration, CountsOnFromTheCurrentRowAndNeverPassesSevenDigits)
{
    struct Case {
        std::vector<std::string> before;
        int64_t current;
        std::vector<std::string> after;
    } cases[] = {
        {{"0000001", "0000002", "0000100", "0000005", "0000005"}, 3,
         {"0000001", "0000002", "0000100", "0000101", "0000102"}},
        {{"0000009", "0000001"}, 2, {"0000009", "0000001"}},           // last row: nothing follows
        {{"9999998", "0000001", "0000001", "0000001"}, 1,              // stops at 9,999,999
         {"9999998", "9999999", "0000001", "0000001"}},
        {{"9999999", "0000001"}, 1, {"9999999", "0000001"}},
        {{"", "0000001"}, 1, {"", "0000001"}},                         // no number in the current row
    };
    for (auto& c : cases) {
        auto v = c.before;
        ns::Enumerate(v, c.current);
        EXPECT_EQ(v, c.after) << c.before[0] << " at " << c.current;
    }
}

TEST(SlipNumberChecks, RepeatsAreFoundByValueAndRandomNumbersHaveSevenDigits)
{
    EXPECT_TRUE(ns::AllDifferent({"0000012", "0000013", "9999999"}));
    EXPECT_FALSE(ns::AllDifferent({"0000012", "0000013", "12"})) << "same value in another form";
    EXPECT_FALSE(ns::AllDifferent({"0000500", "0000007", "0000500"})) << "not neighbours";
    // many slips: sorted, so a repeat at the far ends is found at once
    std::vector<std::string> many;
    for (long v = 1; v <= 300000; ++v)
        many.push_back(ns::Seven(v));
    EXPECT_TRUE(ns::AllDifferent(many));
    many.push_back(ns::Seven(1));
    EXPECT_FALSE(ns::AllDifferent(many));

    std::mt19937 gen(7);
    std::vector<std::string> v(2000, "0000000");
    ns::RandomNumbers(v, gen);
    for (const auto& s : v) {
        ASSERT_EQ(s.size(), 7u);
        const long n = ns::Value(s);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, ns::kMaxScheinNr);
    }
}

TEST_F(SlipNumberEditor, SaveWritesEachSlipsNumberAsShownIntoItsRowsAndKeepsTheRest)
{
    auto before = rows(17, [](int i) { return "77777" + std::to_string(i % 10); });
    std::string bytes = Bytes(before) + "tail";   // a partial last record
    WriteFile(list(), bytes);
    auto r = ns::SaveSlipNumbers(list(), {"0000012", "1234567", "0000300"}, 8);
    ASSERT_TRUE(r.ok) << r.error;
    const std::string after = ReadFile(list());
    ASSERT_EQ(after.size(), bytes.size());
    EXPECT_EQ(after.substr(17 * 24), "tail");
    for (int i = 0; i < 17; ++i) {
        TippSatz want = before[static_cast<size_t>(i)];
        want.SetScheinNr(i < 8 ? "0000012" : i < 16 ? "1234567" : "0000300");
        EXPECT_EQ(after.substr(static_cast<size_t>(i) * 24, 24), Bytes({want})) << "row " << i + 1;
    }
    EXPECT_EQ(after.substr(7 * 24 + 17, 7), "0000012");
    EXPECT_FALSE(fs::exists(list() + ".~wrk"));

    // fewer slips than the rows hold: the rows after the last slip take its number
    ASSERT_TRUE(ns::SaveSlipNumbers(list(), {"0000001", "0000002"}, 4).ok);
    auto back = ReadRows(list());
    ASSERT_EQ(back.size(), 17u);
    EXPECT_EQ(back[3].ScheinNrText(), "0000001");
    EXPECT_EQ(back[4].ScheinNrText(), "0000002");
    EXPECT_EQ(back[16].ScheinNrText(), "0000002");
}

TEST_F(SlipNumberEditor, AStoppedOrFailedSaveLeavesEveryRowAsItWas)
{
    const std::string bytes = Bytes(rows(300, [](int) { return "4444444"; }));
    WriteFile(list(), bytes);
    std::vector<std::string> numbers(300, "0000001");
    auto r = ns::SaveSlipNumbers(list(), numbers, 1, [](int64_t done, int64_t) { return done < 200; });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(ReadFile(list()), bytes);
    EXPECT_FALSE(fs::exists(list() + ".~wrk"));

    // the work file cannot be made (a folder holds its name and every other
    // it could take): the list stays
    for (const std::string& name : platform::WorkFile::NamesFor(list()))
        fs::create_directories(name);
    r = ns::SaveSlipNumbers(list(), numbers, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.cancelled);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(ReadFile(list()), bytes);
    for (const std::string& name : platform::WorkFile::NamesFor(list()))
        fs::remove(name);
    r = ns::SaveSlipNumbers(tmp("fehlt.qxt"), numbers, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(fs::exists(tmp("fehlt.qxt")));
}

} // namespace

} // namespace test_SlipNumberEditor_cases
