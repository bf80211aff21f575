// The tip-row comparison window putting its rows to use, driven offscreen:
// the marking menus, the quick selection, the combination table, joining
// and splitting, the sum protocol with its printout, and the HTML report.
#include "ComparisonFolder.h"
#include "WindowControls.h"
#include "GridShot.h"
#include "ListRows.h"
#include "Pdf.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRowResults.h"
#include "TipRows.h"

#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Picture.h"
#include "platform/TextFile.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridPictures.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_TippsVergleichen2_output_cases {
using analysis::TippsVergleichen2;
using platform::modal::TestResponder;

namespace {

// O/U of the rows with SZ 15 (numbers met twice or more are "over"):
// 4/1, 4/1, 2/3, 2/3, 1/4, 1/4, 0/5
const std::vector<std::vector<int>> kRows = {{1, 2, 3, 4, 10},    {1, 2, 3, 4, 11},    {1, 2, 20, 21, 22},
                                             {3, 4, 30, 31, 32},  {1, 40, 41, 42, 43}, {2, 44, 45, 46, 47},
                                             {5, 6, 7, 8, 9}};

// Fixture for the tests below: a list A.qxt with the seven rows of kRows and a companion A.ini,
// written before a window opens. While TIRVO_SHELL_LOG is set, what the program hands to the
// desktop ends up as text lines in shell.log ("open ...", "trash ..."), which the tests read back.
class TipRowOutput : public ComparisonFolderTest {
protected:
    void SetUp() override
    {
        ComparisonFolderTest::SetUp();
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
        for (const auto& z : kRows) {
            rows.push_back(RowOf(z));
            // "77" and the set mark differ from what a join writes ("0" and 0), so the join test
            // can see them reset and the split test can see them kept.
            rows.back().SetScheinNr("77");
            rows.back().Markiert = 1;
        }
        WriteRows(gTipplistenOrdner + "/A.qxt", rows);
        WriteFile(gTipplistenOrdner + "/A.ini", "[ZAHLENAUSWAHL]\r\nSZ=15\r\n");
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_SHELL_LOG");
        ComparisonFolderTest::TearDown();
    }
    // Opens the window and chooses A.qxt as a user would. Tests that need results save them before
    // calling this, so that the list is loaded together with them.
    std::unique_ptr<TippsVergleichen2> open()
    {
        auto w = OpenWindow<TippsVergleichen2>();
        ctl::Named<ui::FileList>(*w, "File1")->Refresh();
        for (int i = 0; i < ctl::Named<ui::FileList>(*w, "File1")->ListCount(); ++i)
            if (ctl::Named<ui::FileList>(*w, "File1")->List(i) == "A.qxt") {
                // The press has an effect of its own (it empties the counts of Grid3 and the join
                // proposal), so it comes before the selection, in the order of a real click.
                ctl::Named<ui::FileList>(*w, "File1")->onMouseDown(Qt::LeftButton);
                ctl::Named<ui::FileList>(*w, "File1")->ScriptSelect(i);
            }
        // EXPECT and not ASSERT, because the fatal form needs a function that returns void. After
        // a failure here the test goes on with the window it gets.
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 7);
        return w;
    }
    // The selected grid rows, counted from 1 and sorted, since SelectedRows need not deliver them
    // in grid order.
    static std::vector<int> marked(const TippsVergleichen2& w)
    {
        auto v = ctl::Named<ui::Grid>(w, "Grid1")->SelectedRows();
        std::sort(v.begin(), v.end());
        return v;
    }
    // Triggers a menu entry found by its object name. A name that is not found ends this helper
    // alone; the calling test is marked as failed but runs on.
    static void menu(TippsVergleichen2& w, const char* name)
    {
        auto* a = w.findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // The rows as written to A.qxt, used as the expected bytes after a join or a split. Until the
    // grid is sorted, rows[k] stands in grid row k + 1.
    std::vector<TippSatz> rows;
};

TEST_F(TipRowOutput, MenusMarkByPositionAndSplit)
{
    auto w = open();
    // Entry 0 marks the odd rows and entry 1 the even ones: of seven rows 1, 3, 5, 7 and then 2,
    // 4, 6. The second choice replaces the first marks instead of adding to them.
    menu(*w, "mnuSelect(0)");
    EXPECT_EQ(marked(*w), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    // The measured time differs from run to run, so the start of the text is all that can be
    // compared.
    EXPECT_TRUE(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6).startsWith("Markier-Dauer: "));
    menu(*w, "mnuSelect(1)");
    EXPECT_EQ(marked(*w), (std::vector<int>{2, 4, 6}));

    // one match: nothing to join
    ctl::Named<ui::Grid>(*w, "Grid1")->ClearSelection();
    menu(*w, "mnuTaken(0)");
    // In row 7 each of 5 to 9 occurs once in the whole list, which gives 0/5. For comparison, in
    // row 1 the numbers 1 to 4 turn up again in other rows and 10 does not, which gives 4/1.
    EXPECT_EQ(marked(*w), (std::vector<int>{7}));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Keine < 0/5 > -Tippzeilen gefunden.");
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    // a union of splits; the lone mark is not the current row, so it stays
    menu(*w, "mnuTaken(9)");
    // Entry 9 takes in the 4/1 rows (1 and 2) and the 2/3 rows (3 and 4). With row 7 still marked
    // that makes five, and the status text counts the marks, not the matches.
    EXPECT_EQ(marked(*w), (std::vector<int>{1, 2, 3, 4, 7}));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "5 Tippzeilen zum Verbinden gewählt");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    // The entries form one numbered row that includes the separator, so number 6 is a line between
    // entries and not a choice.
    EXPECT_EQ(w->findChild<QAction*>("mnuTaken(6)")->isSeparator(), true);
}

TEST_F(TipRowOutput, QuickSelectionTicksRangesOfTheResultColumns)
{
    // Each entry is a row index counted from 0, followed by its 5+0, 4+0 and 3+0 hits. The last
    // values, in grid order 0, 2, 3, 4, 13, 1, 9, are the ones the range below is tried on.
    SaveTipRowResults(gTipplistenOrdner + "/A.qxt", {{0, {0, 0, 0}}, {1, {0, 1, 2}}, {2, {0, 0, 3}}, {3, {1, 0, 4}},
                                                     {4, {0, 2, 13}}, {5, {0, 0, 1}}, {6, {0, 0, 9}}});
    auto w = open();
    // only the options of the grid's result columns can be used
    for (int j = 0; j < 14; ++j)
        EXPECT_EQ(ctl::At<ui::Frame>(*w, "sevFrameOption", static_cast<size_t>(j))->isEnabled(), j == 2 || j == 5 || j == 9 || j == 13) << j;

    // no option ticked: the warning and no mark
    TestResponder::Push("msgbox OK");
    // The answer to a box has to be queued before the call that opens it, because the box is
    // answered while the call is still running.
    w->ButtonClick(12);
    EXPECT_TRUE(marked(*w).empty());
    EXPECT_NE(modalLog().find("Wählen Sie mind. einen Gewinnrang zum Markieren"), std::string::npos);

    ctl::At<ui::Frame>(*w, "sevFrameOption", 9)->ScriptSet("1");
    // A range field can be typed into once its option is ticked.
    EXPECT_TRUE(ctl::At<QLineEdit>(*w, "txtRange", 9)->isEnabled());
    // Both ends belong to the range: 2, 3 and 1 hits in rows 2, 3 and 6 lie within 1 to 3, while
    // row 4 with 4 hits and row 1 with none stay out.
    ctl::At<QLineEdit>(*w, "txtRange", 9)->setText("1 - 3");
    ctl::At<ui::Frame>(*w, "sevFrameOption", 13)->ScriptSet("1");
    // The results of row 5 add up to 15 (0 + 2 + 13), yet the row is not among the marks expected
    // below: a range with nothing behind its minus ticks no row.
    ctl::At<QLineEdit>(*w, "txtRange", 13)->setText("15-");  // marks nothing
    // The panel is shown first, so that the later check proves the button closes it.
    ctl::Named<QWidget>(*w, "PicSelectOptions")->show();
    w->ButtonClick(12);
    EXPECT_EQ(marked(*w), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "3 Tippzeilen zu Verbinden gewählt");
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "PicSelectOptions")->isVisible());

    // a range without minus loses its tick; unticked ranges close as a blank
    ctl::At<QLineEdit>(*w, "txtRange", 9)->setText("123");
    // Option 13 is still ticked, so the warning about a missing option does not come and no answer
    // is queued for it.
    w->ButtonClick(12);
    EXPECT_EQ(ctl::At<ui::Frame>(*w, "sevFrameOption", 9)->Value(), 0);
    EXPECT_FALSE(ctl::At<QLineEdit>(*w, "txtRange", 9)->isEnabled());
    // Closing the window does not destroy it, since w still owns it; its fields can be read
    // afterwards. The unticked range 9 has become a blank, the ticked range 13 keeps its text.
    w->close();
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtRange", 9)->text(), " ");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtRange", 13)->text(), "15-");
}

TEST_F(TipRowOutput, CombinationTableCountsMarksAndProposesTheJoinName)
{
    auto w = open();
    // The columns are the combination, the picture and the count.
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Cols(), 3);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Column(3).caption, "Anzahl");
    // The empty text stands between two real combinations, so its removal also has to move the row
    // behind it up.
    for (const char* c : {"01 02", "", "03 04"})
        ctl::Named<ui::Grid>(*w, "Grid3")->SetCellText(ctl::Named<ui::Grid>(*w, "Grid3")->AddRow(), 1, c);
    // A click on the picture column's header counts all combinations. 01 02 is in rows 1, 2 and 3,
    // and 03 04 in rows 1, 2 and 4, so each gets 3.
    ctl::Named<ui::Grid>(*w, "Grid3")->ClickHeader(2);
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Rows(), 2) << "the empty combination is removed";
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(1, 3), "3");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(2, 3), "3");
    // The footer adds the counts, 3 + 3, although rows 1 and 2 are in both; it is not the number
    // of different rows. The footer of column 1 gives the number of combinations.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->FooterText(3), "6");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->FooterText(1), "2");

    // A click on a count marks the rows holding that combination and builds the join's name from
    // the list's name and the combination.
    ctl::Named<ui::Grid>(*w, "Grid3")->ClickCell(1, 3);
    EXPECT_EQ(marked(*w), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w->JoinProposal(), "A_01 02");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "3 markiert.");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    ctl::Named<ui::Grid>(*w, "Grid3")->ClickHeader(3);
    // The count's header marks for all combinations at once. Rows that match both are marked once,
    // so the two threes become four rows.
    EXPECT_EQ(marked(*w), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(w->JoinProposal(), "A_01 02_03 04");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->FooterText(3), "") << "a header click empties the footers";

    // a press on the file list empties the counts and the proposal
    ctl::Named<ui::FileList>(*w, "File1")->onMouseDown(Qt::LeftButton);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(1, 3), "");
    EXPECT_EQ(w->JoinProposal(), "");
    // the right button empties the table after the question
    TestResponder::Push("msgbox Yes");
    ctl::Named<ui::Grid>(*w, "Grid3")->ClickCell(1, 1, Qt::RightButton);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Rows(), 0);
    // The right button clears the rows but keeps the three columns, so the table can be filled
    // again.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Cols(), 3);
}

// The picture column shows the eye that ships with the program (copied into
// a program folder that lacks it), a picture of the user's under its name
// instead, and nothing when there is none.
TEST_F(TipRowOutput, CombinationTablePictureColumn)
{
    const std::string shipped = std::string(TIRVO_SHARE_DIR) + "/EYE.ICO";
    // Without the shipped icon the comparisons below would mean nothing, so the test stops here.
    ASSERT_TRUE(fs::exists(shipped));
    // A plain red square of 256 pixels, told apart from the shipped eye by its colour.
    platform::Picture red(16, 16, {255, 0, 0, 255});
    enum class Folder { Lacks, OwnRed, NothingShipped };
    for (Folder f : {Folder::Lacks, Folder::OwnRed, Folder::NothingShipped}) {
        SCOPED_TRACE(static_cast<int>(f));
        // Each pass starts without an icon in the program folder; the first pass leaves a copy
        // there and the second leaves the red one.
        fs::remove(home() + "/EYE.ICO");
        if (f == Folder::OwnRed)
            WriteFile(home() + "/EYE.ICO", platform::EncodeIco({red}));
        ::setenv("TIRVO_SHARE_DIR", f == Folder::NothingShipped ? tmp("no-share").c_str() : TIRVO_SHARE_DIR, 1);
        // The share folder is set for the opening alone. What the checks below find was therefore
        // fetched while the window was being built.
        auto w = open();
        ::unsetenv("TIRVO_SHARE_DIR");
        ui::Grid& g = *ctl::Named<ui::Grid>(*w, "Grid3");
        ASSERT_EQ(g.ColumnIndex("but"), 2);
        // The column asks for picture 1 in all three cases, even where the grid has no picture to
        // show. The pixels of the cell are what tells the cases apart.
        EXPECT_EQ(ui::ColumnPicture(g, 2), 1);
        g.SetCellText(g.AddRow(), 1, "01 02");
        g.ClickHeader(2);
        ASSERT_EQ(g.Rows(), 1);
        EXPECT_EQ(ui::ShownPicture(g, 1, 2), 1);
        const QImage cell = CellShot(g, 1, 2);
        switch (f) {
        case Folder::Lacks:
            // Compared inside EXPECT_TRUE, which keeps the icon's bytes out of a failure message.
            EXPECT_TRUE(ReadFile(home() + "/EYE.ICO") == ReadFile(shipped));
            EXPECT_EQ(ui::PictureCount(g), 1);
            // the eye's blue iris
            EXPECT_GT(CountPixels(cell, [](const QColor& c) { return Near(c, QColor(40, 110, 210)); }), 10);
            break;
        case Folder::OwnRed:
            EXPECT_TRUE(ReadFile(home() + "/EYE.ICO") == platform::EncodeIco({red})) << "the user's file stays";
            // More than 150 of the square's 256 pixels must arrive in the cell, so the picture
            // itself is shown and not just a trace of it.
            EXPECT_GT(CountPixels(cell, [](const QColor& c) { return Near(c, Qt::red); }), 150);
            break;
        case Folder::NothingShipped:
            EXPECT_FALSE(fs::exists(home() + "/EYE.ICO"));
            EXPECT_EQ(ui::PictureCount(g), 0);
            // With no picture at all the cell stays blank, but the column is still there and
            // clicking its header still counts.
            EXPECT_EQ(MarkedPixels(cell), 0);
            EXPECT_EQ(g.Cols(), 3);
            break;
        }
        // the picture column stays through the count's removal of rows
        g.SetCellText(g.AddRow(), 1, "");
        g.ClickHeader(2);
        // The count removes the empty row again, and the remaining row must keep its picture, or
        // its blank cell in the pass without one.
        EXPECT_EQ(g.Rows(), 1);
        EXPECT_EQ(MarkedPixels(CellShot(g, 1, 2)) > 0, f != Folder::NothingShipped);
    }
}

TEST_F(TipRowOutput, SumsGoToTheProtocolBeforeTheJoinAndTheSplitFollowsTheGrid)
{
    // rows 1 and 3 counted; the others too, their 4+0 rising with the row
    // so that a sort by it shows the rows the other way round
    SaveTipRowResults(gTipplistenOrdner + "/A.qxt", {{0, {1, 2, 3}}, {1, {0, 5, 0}}, {2, {0, 10, 1200}}, {3, {0, 11, 0}},
                                                     {4, {0, 12, 0}}, {5, {0, 13, 0}}, {6, {0, 14, 0}}});
    auto w = open();
    // the first sums without protocol choose one and write nothing
    const std::string protocol = home() + "/TippvergleichsProtokolle/neu.TRV";
    // Answers the file dialog. The file does not exist yet, so no question about continuing an old
    // protocol follows.
    TestResponder::Push("open " + protocol);
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(1);
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(3);
    // This click is used up by choosing the protocol: the file gets its head of three lines and no
    // sums.
    w->ButtonClick(5);
    ASSERT_TRUE(w->ProtocolOn());
    std::string head = platform::ReadTextFile(protocol, platform::ReadBound::Kind(uint64_t{1} << 30)).value_or("");
    ASSERT_EQ(std::count(head.begin(), head.end(), '\n'), 3) << head;
    EXPECT_EQ(head.substr(0, head.find("\r\n")), "Tippreihenvergleich Summen-Protokoll: " + protocol);

    // the join: sums first (label cancelled), then the marked rows
    TestResponder::Push("cancel");
    TestResponder::Push("input Auswahl.qxt");
    TestResponder::Push("msgbox OK");
    w->ButtonClick(10);
    const auto joined = ReadRows(gTipplistenOrdner + "/Auswahl.qxt");
    ASSERT_EQ(joined.size(), 2u) << modalLog();
    for (size_t k = 0; k < 2; ++k) {
        // Grid rows 1 and 3 are rows[0] and rows[2]. The join resets the slip number to "0" and
        // takes the mark off; the comparison is byte by byte, so a change in another field would
        // show as well.
        TippSatz want = rows[k * 2];
        want.SetScheinNr("0");
        want.Markiert = 0;
        EXPECT_EQ(std::memcmp(&joined[k], &want, sizeof want), 0) << k;
    }
    EXPECT_TRUE(fs::exists(gTipplistenOrdner + "/Auswahl.ini"));
    EXPECT_NE(modalLog().find("Tipps erfolgreich verbunden"), std::string::npos);
    const std::string text = platform::ReadTextFile(protocol, platform::ReadBound::Kind(uint64_t{1} << 30)).value_or("");
    // Compares just what the join appended. The first sums bring the column titles and the rule
    // with them. The cancelled label leaves blanks, then come 2 rows, 1, 2 + 10 = 12, 3 + 1200 =
    // 1.203 and the total 1.216.
    EXPECT_EQ(text.substr(head.size()),
              "AUSWAHL-BEZEICHNER         Tippanzahl 5+0 4+0   3+0  Gewinne\r\n" + std::string(60, '-') + "\r\n" +
                  std::string(36, ' ') + "2   1  12 1.203    1.216\r\n\r\n");

    // a name with a folder is refused; an existing name too (the protocol
    // deleted, so no sums are asked for first)
    TestResponder::Push("msgbox OK");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(5);
    // Has to hold before going on: with the protocol still active the next join would ask for a
    // label first, and each queued answer would reach the wrong dialog.
    ASSERT_FALSE(w->ProtocolOn());
    EXPECT_NE(platform::ReadTextFile(tmp("shell.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or("").find("trash " + protocol + "\n"), std::string::npos)
        << "into the trash, not gone for good";
    TestResponder::Push("input ../weg");
    TestResponder::Push("msgbox OK");
    // Typed without an extension, the name still meets the Auswahl.qxt of the first join.
    TestResponder::Push("input Auswahl");
    TestResponder::Push("msgbox OK");
    w->ButtonClick(10);
    w->ButtonClick(10);
    EXPECT_NE(modalLog().find("Der Dateiname darf keine Ordnerangabe enthalten."), std::string::npos);
    EXPECT_NE(modalLog().find("Tipps verbinden abgebrochen!"), std::string::npos);
    EXPECT_FALSE(fs::exists(home() + "/weg.qxt"));

    // split in the grid's order: by 4+0 descending, the rows the other way round
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(6);
    // Three rows to a part: seven rows give parts of 3, 3 and a rest of 1.
    ctl::Named<QLineEdit>(*w, "txtTippAnz")->setText("3");
    TestResponder::Push("input teil");
    w->ButtonClick(9);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Fertig, Splitting erfolgreich beendet.");
    const size_t sizes[] = {3, 3, 1};
    // Counted down before each use and carried on across the parts: part 1 must hold rows[6],
    // rows[5], rows[4], part 2 rows[3] to rows[1], part 3 rows[0]. Unlike a join, a split leaves
    // slip number and mark as they were.
    int next = 7;
    for (int k = 1; k <= 3; ++k) {
        const auto part = ReadRows(gTipplistenOrdner + "/teil_" + std::to_string(k) + ".qxt");
        ASSERT_EQ(part.size(), sizes[k - 1]);
        for (const TippSatz& r : part)
            EXPECT_EQ(std::memcmp(&r, &rows[static_cast<size_t>(--next)], sizeof r), 0);
    }
    EXPECT_NE(modalLog().find("Wie sollen die 3 Split-Tipps heißen?"), std::string::npos);
    // a count the field cannot hold
    ctl::Named<QLineEdit>(*w, "txtTippAnz")->setText("40000");
    TestResponder::Push("msgbox OK");
    w->ButtonClick(9);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Fehler beim Splitten!");
}

TEST_F(TipRowOutput, ProtocolMenuShowsPrintsToPdfAndDeletes)
{
    auto w = open();
    // without protocol: the warnings
    TestResponder::Push("msgbox OK");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(2);
    // Button 4, which closes the protocol view, is there even though the warning came.
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 4)->isVisible());
    EXPECT_NE(modalLog().find("Protokollierung inaktiv"), std::string::npos);

    // an existing protocol: No asks again, Yes takes it without a second head
    const std::string path = home() + "/TippvergleichsProtokolle/alt.TRV";
    fs::create_directories(home() + "/TippvergleichsProtokolle");
    // Five head lines ending with the rule, then 41 numbered lines: one more than the first page
    // takes, so the second page gets a single line.
    std::string text = "Kopf 1\r\nerstellt am: 01.02.2025  14:05:09\r\n \r\nAUSWAHL-BEZEICHNER         Tippanzahl\r\n" +
                       std::string(50, '-') + "\r\n";
    for (int i = 1; i <= 41; ++i)
        text += "Zeile " + std::to_string(i) + "\r\n";
    WriteFile(path, text);
    // No to the question about continuing leads back to the file dialog, which is why the same
    // path is queued twice.
    TestResponder::Push("open " + path);
    TestResponder::Push("msgbox No");
    TestResponder::Push("open " + path);
    TestResponder::Push("msgbox Yes");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(1);
    EXPECT_TRUE(w->ProtocolOn());
    // Taking over an existing protocol must leave its bytes untouched.
    EXPECT_EQ(platform::ReadTextFile(path, platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""), text);

    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(2);
    EXPECT_TRUE(ctl::Named<QPlainTextEdit>(*w, "txtProtokoll")->isVisible());
    EXPECT_EQ(ctl::Named<QPlainTextEdit>(*w, "txtProtokoll")->toPlainText().toStdString().substr(0, 6), "Kopf 1");
    w->ButtonClick(4);
    EXPECT_FALSE(ctl::Named<QPlainTextEdit>(*w, "txtProtokoll")->isVisible());

    // printed to PDF: two pages, the head on both, every line once
    TestResponder::Push("printer " + tmp("p.pdf"));
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(3);
    ASSERT_EQ(PdfPages(tmp("p.pdf")), 2) << modalLog();
    const std::string pdf = PdfText(tmp("p.pdf"));
    // The text of the pages is divided by form feeds. Without one, find would give npos and the +
    // 1 would wrap to 0, making page2 the whole text; the page count asserted above rules that
    // out.
    const std::string page2 = pdf.substr(pdf.find('\f') + 1);
    EXPECT_NE(pdf.find("Seite 1/2"), std::string::npos) << pdf;
    EXPECT_NE(page2.find("Seite 2/2"), std::string::npos) << pdf;
    EXPECT_NE(page2.find("Kopf 1"), std::string::npos) << "the head on every page";
    EXPECT_NE(page2.find("Zeile 41"), std::string::npos);
    EXPECT_EQ(pdf.find("Zeile 41"), pdf.rfind("Zeile 41"));
    EXPECT_EQ(page2.find("Zeile 40"), std::string::npos);

    // deleted without a question, so into the trash (the desktop's, from
    // here on); a second delete does nothing
    ::unsetenv("TIRVO_SHELL_LOG");
    // Read before the deletion, to compare with the file in the trash.
    const std::string bytes = ReadFile(path);
    TestResponder::Push("msgbox OK");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(5);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/" + fs::path(path).filename().string())), bytes);
    EXPECT_FALSE(w->ProtocolOn());
    // No answer is queued, as a protocol already deleted brings no box.
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(5);
    // printing the deleted file fails with the box
    TestResponder::Push("printer " + tmp("q.pdf"));
    TestResponder::Push("msgbox OK");
    // The printer is asked for before the failure shows, so both answers are needed; the final
    // check proves that both were used.
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(3);
    EXPECT_NE(modalLog().find("Fehler in der Druckprozedur"), std::string::npos);
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST_F(TipRowOutput, ReportIsWrittenIntoTheReportFolderAndOpened)
{
    SaveTipRowResults(gTipplistenOrdner + "/A.qxt", {{0, {1, 2, 3}}});
    auto w = open();
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(1);
    const std::string folder = home() + "/REPORT";
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files.push_back(e.path().filename().string());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].substr(0, 13), "A  Vergleich ");
    // 13 characters of fixed start, 19 that change from report to report, and 4 for the extension.
    EXPECT_EQ(files[0].size(), 13 + 19 + 4);
    const std::string html = platform::ReadTextFile(folder + "/" + files[0], platform::ReadBound::Kind(uint64_t{1} << 30)).value_or("");
    EXPECT_NE(html.find("<title>"), std::string::npos);
    EXPECT_NE(html.find("A  vom: "), std::string::npos);
    EXPECT_NE(html.find("Auswertungszeitraum: "), std::string::npos);
    // The cells of row 1: its numbers, its O/U split, the three saved results and their sum 1 + 2
    // + 3 = 6.
    EXPECT_NE(html.find("<td>01 02 03 04 10 </td><td>4/1</td><td>1</td><td>2</td><td>3</td><td>6</td>"),
              std::string::npos);
    // The whole log is compared, so the report was opened once and nothing else was handed to the
    // desktop.
    EXPECT_EQ(platform::ReadTextFile(tmp("shell.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""), "open " + folder + "/" + files[0] + "\n");

    // listed and emptied through the menu: unasked, so into the trash (the
    // desktop's, from here on), a report of the user's too
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(2);
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 1);
    ::unsetenv("TIRVO_SHELL_LOG");
    WriteFile(folder + "/Eigener.htm", "<p>eigen</p>");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(3);
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 0);
    EXPECT_TRUE(fs::is_empty(folder));
    // The trashed report is still complete: emptying the folder moves the files and does not erase
    // them.
    EXPECT_EQ(platform::ReadTextFile(tmp("xdg-data/Trash/files/" + files[0]), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""), html);
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/Eigener.htm")), "<p>eigen</p>");
}

// A join into a folder that takes no new list: one box naming the new list
// and the reason in words; the folder as it was.
TEST_F(TipRowOutput, AJoinThatCannotBeWrittenNamesTheNewListOnce)
{
    // Mounted over the list folder, the disk hides the files SetUp wrote there, which is why A.qxt
    // is written again.
    SmallDisk disk(gTipplistenOrdner, 512 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    WriteRows(gTipplistenOrdner + "/A.qxt", rows);
    const std::string neu = gTipplistenOrdner + "/Auswahl.qxt";
    // the folder itself immutable: no file can be made in it
    for (const WriteBlock& sperrung : WriteBlocks(disk, gTipplistenOrdner)) {
        SCOPED_TRACE(sperrung.what);
        auto w = open();
        ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(1);
        ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(3);
        // Taken after the window has opened, so that the comparison at the end covers the join
        // alone.
        const auto davor = FolderFiles(gTipplistenOrdner);
        // A fresh log in each pass, since the number of boxes is counted below.
        fs::remove(tmp("modal.log"));
        const bool gesperrt = UnderBlock(disk, sperrung, [&w] {
            TestResponder::Push("input Auswahl");
            TestResponder::Push("msgbox OK");
            w->ButtonClick(10);
        });
        ASSERT_TRUE(gesperrt) << "the file system keeps no immutable flag";
        EXPECT_EQ(TestResponder::Pending(), 0u);
        const std::string log = modalLog();
        // Counts boxes of any title, so a second message about the same failure would be noticed.
        EXPECT_EQ(Occurrences(log, "msgbox\t"), 1u) << log;
        EXPECT_NE(log.find("msgbox\tFehler beim Verbinden\t"), std::string::npos) << log;
        // A line break within a box is logged as a backslash and an n, hence the doubled backslash
        // here.
        EXPECT_NE(log.find("Fehler aufweist.\\n" + neu + "\\n" + sperrung.reason), std::string::npos) << log;
        EXPECT_EQ(FolderFiles(gTipplistenOrdner), davor);
    }
}

TEST_F(TipRowOutput, AReportNameOverAHundredCharactersIsAskedFor)
{
    const std::string stem(100, 'L');
    WriteRows(gTipplistenOrdner + "/" + stem + ".qxt", rows);
    auto w = open();
    // open has already chosen A.qxt; its choice is dropped so that the long name alone is
    // selected.
    ctl::Named<ui::FileList>(*w, "File1")->clearSelection();
    for (int i = 0; i < ctl::Named<ui::FileList>(*w, "File1")->ListCount(); ++i)
        if (ctl::Named<ui::FileList>(*w, "File1")->List(i).startsWith("LLL")) {
            ctl::Named<ui::FileList>(*w, "File1")->onMouseDown(Qt::LeftButton);
            ctl::Named<ui::FileList>(*w, "File1")->ScriptSelect(i);
        }
    ASSERT_EQ(w->ListPath(), gTipplistenOrdner + "/" + stem + ".qxt");
    // a typed name stands before the proposal, a cancelled box leaves a blank
    TestResponder::Push("input Auswahl");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(1);
    TestResponder::Push("cancel");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(1);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(home() + "/REPORT"))
        files.push_back(e.path().filename().string());
    // A directory is read in no fixed order. Sorted, the report with the leading blank comes
    // first.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].substr(0, 11), " Vergleich ");
    EXPECT_EQ(files[1].substr(0, 18), "Auswahl Vergleich ");
    EXPECT_NE(modalLog().find("Report-Datei benennen"), std::string::npos);
    // The 100 letters and the blank that follows a list's name in a report name make 101.
    EXPECT_NE(modalLog().find("ist zu lang (101 Zeichen)"), std::string::npos);
}

} // namespace

} // namespace test_TippsVergleichen2_output_cases
