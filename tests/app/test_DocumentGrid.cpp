// The main window bound to the open list's document: a filter pass that fails
// half way leaves every file as it was and the grid on its rows; rows
// replaced by any pass bring the grid back to the row it showed.
#include "FailingReads.h"
#include "FilterFixture.h"

#include "OpenList.h"
#include "app/frmMain.h"
#include "core/TipListStream.h"
#include "platform/Modal.h"
#include "platform/ui/Grid.h"

#include <QListWidget>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace test_DocumentGrid_cases {
namespace {

using namespace testenv;
using platform::modal::TestResponder;
using tiplist::Document;
namespace fs = std::filesystem;

class DocumentGridTest : public FilterFolderTest {
protected:
    void SetUp() override
    {
        FilterFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gTippsProSchein = 4;
        gAnzStars = 12;
        w = std::make_unique<frmMain>("");
        grid = w->findChild<ui::Grid*>("Grid1");
        counts = w->findChild<QListWidget*>("lstTippwahl");
        observer = Document::Instance().Observe([this](const Document::Notice& n) { told.push_back(n.change); });
    }
    void TearDown() override
    {
        TipListStream::SetPreadForTests(nullptr);
        Document::Instance().StopObserving(observer);
        w.reset();
        ::unsetenv("TIRVO_TEST_LOG");
        FilterFolderTest::TearDown();
    }
    // 40,000 rows: three blocks of a whole-list pass
    static std::vector<TippSatz> ThreeBlocks()
    {
        std::vector<TippSatz> rows;
        for (int32_t i = 0; i < 40000; ++i)
            rows.push_back(RowOfId(1 + i * 3, 0, 0, "0000001"));
        return rows;
    }
    int replaced() const { return static_cast<int>(std::count(told.begin(), told.end(), Document::Change::RowsReplaced)); }

    std::unique_ptr<frmMain> w;
    ui::Grid* grid = nullptr;
    QListWidget* counts = nullptr;
    int observer = 0;
    std::vector<Document::Change> told;
};

// F07 clicked on a list of three blocks whose second block cannot be read:
// the flags of the first block, the journal and the companion's filter entry
// are undone, the grid shows the rows at the row it showed.
TEST_F(DocumentGridTest, AFilterPassThatFailsHalfWayChangesNoFile)
{
    const std::vector<TippSatz> rows = ThreeBlocks();
    WriteFilterDat(rows);
    WriteFile(gMakroDatei, "[FLAG]\r\nF007=15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,"
                           "39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60\r\n"
                           "USEFILTER=000000100000000\r\n");
    WriteRows(list, rows);
    w->OPEN_TIPPLISTE(list);
    ASSERT_EQ(grid->Rows(), 40000);
    const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);
    const QString countBefore = counts->item(0)->text();
    grid->SetCurrentCell(30000, 6);
    told.clear();

    TipListStream::SetPreadForTests(&FailReadsFrom<kSecondBlockAt>);
    TestResponder::Push("msgbox OK");
    grid->ClickHeader(18);   // F07
    TipListStream::SetPreadForTests(nullptr);

    const auto log = LogLines(tmp("modal.log"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("msgbox\tFilterfehler\t", 0), 0u) << log[0];
    EXPECT_EQ(replaced(), 0);
    EXPECT_TRUE(ReadFile(list) == listBefore);
    EXPECT_EQ(ReadFile(ini), iniBefore);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~jrn")));
    EXPECT_FALSE(grid->HeaderChecked(18));
    EXPECT_EQ(grid->Rows(), 40000);
    EXPECT_EQ(grid->CurrentRow(), 30000);
    EXPECT_EQ(counts->item(0)->text(), countBefore);

    // read whole, the same click filters the list and is reported once
    told.clear();
    grid->ClickHeader(18);
    EXPECT_EQ(replaced(), 1);
    EXPECT_TRUE(grid->HeaderChecked(18));
    EXPECT_EQ(ReadRows(list)[0].FilterFlags, 1 << 6);
    EXPECT_EQ(grid->CurrentRow(), 30000);
}

// Every row marked from the header on a list whose second block cannot be
// read: the first block's marks are undone, one box names the failure; read
// whole, the same click marks every row.
TEST_F(DocumentGridTest, MarkingEveryRowThatFailsHalfWayChangesNoRow)
{
    const std::vector<TippSatz> rows = ThreeBlocks();
    WriteRows(list, rows);
    w->OPEN_TIPPLISTE(list);
    ASSERT_EQ(grid->Rows(), 40000);
    const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);
    told.clear();

    TipListStream::SetPreadForTests(&FailReadsFrom<kSecondBlockAt>);
    TestResponder::Push("msgbox OK");
    grid->ClickHeader(4);
    TipListStream::SetPreadForTests(nullptr);

    const auto log = LogLines(tmp("modal.log"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("msgbox\tFilterfehler\tDie Tippreihen konnten nicht markiert werden:", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("Fehler beim Lesen von " + list), std::string::npos) << log[0];
    EXPECT_EQ(replaced(), 0);
    EXPECT_TRUE(ReadFile(list) == listBefore);
    EXPECT_EQ(ReadFile(ini), iniBefore);

    grid->ClickHeader(4);
    EXPECT_EQ(replaced(), 1);
    const auto after = ReadRows(list);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](const TippSatz& t) { return t.Markiert == 1; }));
    EXPECT_EQ(LogLines(tmp("modal.log")).size(), 1u);
}

// A list of 1,000,001 rows shown at row 1,000,000: marking every row, a
// tool window's pass that keeps that row, and a tool window's rewrite while
// the main window is inactive leave the grid there; a pass that drops the
// row takes the grid back to the first row.
TEST_F(DocumentGridTest, TheGridStaysAtItsRowWhenTheRowsAreReplaced)
{
    const std::string big = tmp("Gross.qxt");
    std::vector<TippSatz> rows;
    rows.reserve(1000001);
    for (int32_t i = 0; i < 1000001; ++i)
        rows.push_back(RowOfId(1 + i * 2, 0, 0, "0000001"));
    WriteRows(big, rows);
    rows.clear();
    w->OPEN_TIPPLISTE(big);
    ASSERT_EQ(grid->Rows(), 1000001);
    grid->SetCurrentCell(1000000, 7);
    told.clear();

    grid->ClickHeader(4);   // every row marked
    EXPECT_EQ(replaced(), 1);
    EXPECT_EQ(grid->CellText(1000000, 4), "1");
    EXPECT_EQ(grid->CurrentRow(), 1000000);
    EXPECT_EQ(grid->CurrentCol(), 7);

    auto dropFrom = [](int64_t keep) {
        return [keep](const std::string& path, std::string* error) {
            const std::string work = path + ".kurz";
            return TipListStream::CopyRows(path, work, [keep](TippSatz&, int64_t nr) { return nr <= keep; }, false,
                                           error) == keep &&
                   TipListStream::ReplaceByRename(work, path, error);
        };
    };
    ASSERT_TRUE(Document::Instance().Replace({dropFrom(1000000), false, Document::Counts::Unchanged}).ok);
    EXPECT_EQ(grid->Rows(), 1000000);
    EXPECT_EQ(grid->CurrentRow(), 1000000);
    EXPECT_EQ(replaced(), 2);

    ASSERT_TRUE(Document::Instance().Replace({dropFrom(999999), false, Document::Counts::Unchanged}).ok);
    EXPECT_EQ(grid->Rows(), 999999);
    EXPECT_EQ(grid->CurrentRow(), 1);
    EXPECT_EQ(replaced(), 3);

    // a tool window that rewrites the list while it is open: the main window
    // keeps showing the rows under it and binds them again at its place when
    // it gets the focus back
    grid->SetCurrentCell(999999, 6);
    w->Form_Deactivate();
    EXPECT_EQ(grid->Rows(), 999999);
    ASSERT_TRUE(dropFrom(999999)(big, nullptr));
    w->Form_Activate();
    EXPECT_EQ(grid->Rows(), 999999);
    EXPECT_EQ(grid->CurrentRow(), 999999);
    EXPECT_EQ(grid->CurrentCol(), 6);
}

// A tool window that takes the open list away for a while, or names another
// one, while the main window is inactive: the main window binds the list it
// let go of at its place, or the other one from its start, once, when it
// becomes active again.
TEST_F(DocumentGridTest, AListNamedWhileAToolWindowIsOpenIsBoundOnActivation)
{
    const std::string erste = tmp("Erste.qxt"), andere = tmp("Andere.qxt");
    std::vector<TippSatz> rows;
    for (int32_t i = 0; i < 50; ++i)
        rows.push_back(RowOfId(1 + i * 2, 0, 0, "0000001"));
    WriteRows(erste, rows);
    rows.resize(30);
    WriteRows(andere, rows);
    w->OPEN_TIPPLISTE(erste);
    ASSERT_EQ(grid->Rows(), 50);
    grid->SetCurrentCell(40, 5);

    w->Form_Deactivate();
    {
        tiplist::TemporaryList keine("", testenv::OpenCompanion());
        EXPECT_FALSE(Document::Instance().HasList());
    }
    told.clear();
    w->Form_Activate();
    EXPECT_EQ(grid->Rows(), 50);
    EXPECT_EQ(grid->CurrentRow(), 40);
    EXPECT_EQ(grid->CurrentCol(), 5);

    w->Form_Deactivate();
    Document::Instance().Open(andere);
    w->Form_Activate();
    EXPECT_EQ(testenv::OpenCompanion(), tmp("Andere.ini"));
    EXPECT_EQ(grid->Rows(), 30);
    EXPECT_EQ(grid->CurrentRow(), 1);
    // the main window let go of nothing: the tool window's opening is all
    EXPECT_EQ(told, (std::vector<Document::Change>{Document::Change::Opened}));
}

} // namespace
} // namespace test_DocumentGrid_cases
