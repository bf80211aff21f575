// Shortening a list to its marked rows.
#include "ListRows.h"
#include "TestEnv.h"

#include "tiplist/modConstanten.h"
#include "tiplist/modShorten.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Shorten_cases {
namespace {

class ShortenTest : public ProgramFolderTest {
protected:
    std::string list() const { return tmp("Liste.qxt"); }
    std::vector<TippSatz> tenRows(const std::vector<int>& marked) const
    {
        std::vector<TippSatz> rows;
        for (int i = 1; i <= 10; ++i) {
            bool m = std::find(marked.begin(), marked.end(), i) != marked.end();
            rows.push_back(RowOfId(100 * i, (1 << 6) | (i % 3), m ? 1 : 0, "98765" + std::to_string(i % 10)));
        }
        return rows;
    }
};

TEST_F(ShortenTest, KeepsTheMarkedRowsInOrderWithoutSlipNumbers)
{
    StatusRecorder status;
    auto rows = tenRows({2, 5, 9});
    WriteRows(list(), rows);
    auto r = modShorten::ShortenToMarked(list());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.rows, 10);
    EXPECT_EQ(r.kept, 3);
    std::vector<TippSatz> expected;
    for (int i : {2, 5, 9}) {
        TippSatz t = rows[static_cast<size_t>(i - 1)];
        t.SetScheinNr("0000000");
        expected.push_back(t);
    }
    EXPECT_EQ(ToHex(ReadFile(list())), ToHex(Bytes(expected)));
    EXPECT_EQ(status.last[4], "3/10");
    EXPECT_FALSE(fs::exists(modConstanten::TmpPath(list())));
}

TEST_F(ShortenTest, NoMarkedRowIsRefusedAndTheListKept)
{
    WriteRows(list(), tenRows({}));
    const std::string before = ReadFile(list());
    auto r = modShorten::ShortenToMarked(list());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Es ist keine Tippreihe zum Behalten markiert; die Tippliste würde leer.");
    EXPECT_EQ(ReadFile(list()), before);
    EXPECT_FALSE(fs::exists(modConstanten::TmpPath(list())));
}

TEST_F(ShortenTest, ProgressComesEveryThirteenthOfTheList)
{
    struct Case {
        int64_t rows, interval;
    };
    for (Case c : {Case{26, 3}, Case{12, 1}, Case{0, 1}, Case{2118760, 162982}})
        EXPECT_EQ(modShorten::StatusInterval(c.rows), c.interval) << c.rows;

    StatusRecorder status;
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 26; ++i)
        rows.push_back(RowOfId(i, 0, i % 2 == 0 ? 1 : 0));
    WriteRows(list(), rows);
    ASSERT_TRUE(modShorten::ShortenToMarked(list()).ok);
    // before rows 3, 6, ..., 24 the rows kept so far, then once more at the end
    EXPECT_EQ(status.all[4], (std::vector<std::string>{"1/26", "2/26", "4/26", "5/26", "7/26", "8/26", "10/26",
                                                       "11/26", "13/26"}));
}

TEST_F(ShortenTest, FailedCopyLeavesTheList)
{
    WriteRows(list(), tenRows({1, 2}));
    const std::string before = ReadFile(list());
    fs::create_directory(modConstanten::TmpPath(list()));   // the work file cannot be made
    auto r = modShorten::ShortenToMarked(list());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(ReadFile(list()), before);

    r = modShorten::ShortenToMarked(tmp("fehlt.qxt"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(fs::exists(tmp("fehlt.qxt")));
}

} // namespace

} // namespace test_Shorten_cases
