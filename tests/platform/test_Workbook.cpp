/*
 * Exports small tables to xlsx files in a temporary folder and checks what ends up on disk. The
 * fixture supplies one table of captions, a row callback and footers; the tests add a progress
 * callback, whose return value lets the writer go on or stops it. One test reads the finished
 * sheet back, the other shows that a stopped or failed export leaves the target path as it was.
 */
#include "TestEnv.h"
#include "XlsxRead.h"
#include "platform/Workbook.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace test_Workbook_cases {
namespace {

class WorkbookTest : public testenv::ProgramFolderTest {
protected:
    // Three rows of draws with texts that must survive as shown.
    platform::WorkbookTable table()
    {
        platform::WorkbookTable t;
        t.captions = {"Zhg-Nr.", "Woche", "Datum", "€1"};
        t.rows = 3;
        // Row numbers start at 1, so r = 1 takes kRows[0]; at() throws when the writer asks for
        // row 0 or 4.
        t.row = [](int r, std::vector<std::string>& cells) {
            static const std::vector<std::vector<std::string>> kRows = {
                {"0001", "12/2022", "25.03.2022", "07"},
                {"0002", "13/2022", "29.03.2022", ""},
                {"0003", "13/2022", "01.04.2022", "<&>"},
            };
            cells = kRows.at(static_cast<size_t>(r - 1));
        };
        t.footers = {"3", "", "", "Summe"};
        return t;
    }
};

TEST_F(WorkbookTest, CaptionsRowsAndFootersReadBackAsShown)
{
    const std::string path = tmp("out.xlsx");
    // a link planted at the work file's name is neither written through nor
    // removed: the work file takes another name
    testenv::WriteFile(tmp("aussen.bin"), "draußen");
    fs::create_symlink(tmp("aussen.bin"), path + ".~wrk");
    std::vector<int> seen;
    auto t = table();
    t.progress = [&seen](int row, int rows) {
        seen.push_back(row);
        return rows == 3;
    };
    std::string error;
    ASSERT_EQ(platform::WriteWorkbook(path, t, &error), platform::WorkbookResult::Written) << error;
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(fs::is_symlink(path + ".~wrk"));
    EXPECT_EQ(testenv::ReadFile(tmp("aussen.bin")), "draußen");

    // The empty last cell of row 0002 does not come back, while the footer's empty cells do,
    // because "Summe" follows them in the fourth column.
    const testenv::SheetRows want = {
        {"Zhg-Nr.", "Woche", "Datum", "€1"},
        {"0001", "12/2022", "25.03.2022", "07"},
        {"0002", "13/2022", "29.03.2022"},
        {"0003", "13/2022", "01.04.2022", "<&>"},
        {"3", "", "", "Summe"},
    };
    EXPECT_EQ(testenv::ReadXlsxSheet(path), want);
}

TEST_F(WorkbookTest, StoppedOrFailedExportKeepsThePreviousFile)
{
    const std::string path = tmp("out.xlsx");
    testenv::WriteFile(path, "old workbook");
    auto t = table();
    // Says yes to row 1 and no to row 2, so the stop comes in the middle of the rows.
    t.progress = [](int row, int) { return row < 2; };
    EXPECT_EQ(platform::WriteWorkbook(path, t), platform::WorkbookResult::Cancelled);
    EXPECT_EQ(testenv::ReadFile(path), "old workbook");
    EXPECT_FALSE(fs::exists(path + ".~wrk"));

    const std::string fresh = tmp("new.xlsx");
    EXPECT_EQ(platform::WriteWorkbook(fresh, t), platform::WorkbookResult::Cancelled);
    EXPECT_FALSE(fs::exists(fresh));

    std::string error;
    EXPECT_EQ(platform::WriteWorkbook(tmp("no/such/folder/x.xlsx"), table(), &error),
              platform::WorkbookResult::Failed);
    EXPECT_FALSE(error.empty());
}

} // namespace

} // namespace test_Workbook_cases
