// The draw history window's column selection, HTML reports and workbooks,
// driven offscreen over the 101 real draws; shell requests go to a log.
#include "DrawHistoryFixture.h"
#include "WindowControls.h"
#include "SmallDisk.h"
#include "XlsxRead.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/WorkFile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/GridSearch.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <memory>

using namespace testenv;
namespace test_ZiehungsverlaufReports_cases {
using platform::modal::TestResponder;

namespace {

// Test expectations compare these by exact QColor equality: blue is the back of a chosen column's
// header, white the text on it, yellow the back of a separator that a report keeps.
const QColor kBlau(0, 0, 255), kWeiss(255, 255, 255), kGelb(255, 255, 0);

// Adds two process-wide settings to the window fixture, the shell log variable and the DoEvents
// hook. Both are undone before the base tears down, so neither reaches the next test.
class DrawHistoryReports : public DrawHistoryWindow {
protected:
    void SetUp() override
    {
        DrawHistoryWindow::SetUp();
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
    }
    void TearDown() override
    {
        // A hook set by cancelAtFirstYield holds a reference to the test's window. A test that
        // ends early on a failed ASSERT would otherwise leave it behind, to be called after that
        // window's scope has ended.
        SetDoEventsHook({});
        ::unsetenv("TIRVO_SHELL_LOG");
        DrawHistoryWindow::TearDown();
    }
    // A log that cannot be read, as when nothing was opened yet, counts as empty, so comparing
    // with "" is how a test proves that nothing was shown. The read bound is 2^30 bytes.
    std::string shellLog() { return platform::ReadTextFile(tmp("shell.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    std::string reportPath(const std::string& name)
    {
        // Reports lie in a folder per day: on 9 October 2020 it would be REPORT/09102020.
        return home() + "/REPORT/" + QDate::currentDate().toString("ddMMyyyy").toStdString() + "/" + name;
    }
    static std::string workbookName(const Ziehungsverlauf& w)
    {
        // A slash in the combo text would split the file name into folders, so "a/b" has to appear
        // as "a_b".
        auto part = [](const QComboBox* c) { return c->currentText().trimmed().replace('/', '_').toStdString(); };
        return "Eurojackpot " + part(ctl::Named<QComboBox>(w, "cmbVON")) + " bis " + part(ctl::Named<QComboBox>(w, "cmbBis")) + ".xlsx";
    }
    // columns of g whose header shows `back`
    static std::vector<int> headers(const ui::Grid* g, const QColor& back)
    {
        std::vector<int> out;
        // Columns count from 1 and are collected in ascending order, which lets the tests compare
        // the result with a plain literal list; no match gives an empty list.
        for (int c = 1; c <= g->Cols(); ++c)
            if (g->Column(c).headerBack == back)
                out.push_back(c);
        return out;
    }
    // the user presses the cancel button while the run yields
    void cancelAtFirstYield(Ziehungsverlauf& w)
    {
        // The hook runs at each yield but clicks once. It waits until the cancel button shows,
        // since a yield may come before the run has offered it. isVisibleTo asks about the button
        // relative to the window, so it also works if the window itself is not on screen.
        SetDoEventsHook([&w, done = false]() mutable {
            if (!done && ctl::At<QPushButton>(w, "cmdButton", 1)->isVisibleTo(&w)) {
                // Set before the click, because the click may open a question or yield again and
                // so enter this hook a second time.
                done = true;
                ctl::At<QPushButton>(w, "cmdButton", 1)->click();
            }
        });
    }
    // The state a run must leave behind, whether it finished, was stopped or failed. It looks at
    // the draw list's columns; a test of the extract checks Grid2 itself.
    static void expectRestored(const Ziehungsverlauf& w)
    {
        EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 1)->isVisibleTo(&w));
        EXPECT_EQ(ctl::Named<ui::ProgressBar>(w, "sevProgressBar1")->value(), 0);
        // Qt keeps override cursors on a stack and returns null once it is empty, so this fails if
        // a wait cursor was set without being taken back.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(w.IsBusy());
        // A report hides the columns it leaves out while it runs; one that stayed hidden would be
        // missing from the user's list afterwards.
        for (int c = 1; c <= ctl::Named<ui::Grid>(w, "Grid1")->Cols(); ++c)
            EXPECT_TRUE(ctl::Named<ui::Grid>(w, "Grid1")->ColumnVisible(c)) << c;
        for (int i : {0, 2, 5, 6})
            EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", static_cast<size_t>(i))->isEnabled()) << i;
    }
};

// Steps on by one character after a hit, so overlapping hits count too: "aa" is found twice in
// "aaa". The tests look for whole tags and phrases, where this makes no difference.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

TEST_F(DrawHistoryReports, HeaderClicksSelectColumnsInTheHeaderColours)
{
    auto w = open();
    ui::Grid* g = ctl::Named<ui::Grid>(*w, "Grid1");
    auto exportShown = [&] { return ctl::At<QPushButton>(*w, "cmdButton", 6)->isVisibleTo(w.get()); };

    // A click on 16 chooses the five columns after it, while 16 itself does not turn blue. The
    // exact list also proves that nothing was chosen when the window opened.
    g->ClickHeader(16);
    EXPECT_EQ(headers(g, kBlau), (std::vector<int>{17, 18, 19, 20, 21}));
    EXPECT_EQ(g->Column(17).headerFore, kWeiss);
    // once chosen, only the separators a report keeps stay yellow
    EXPECT_EQ(headers(g, kGelb), (std::vector<int>{1, 5}));
    // The export button follows the selection: shown while columns are chosen, gone again once the
    // second click has cleared them.
    EXPECT_TRUE(exportShown());

    g->ClickHeader(16);
    EXPECT_TRUE(headers(g, kBlau).empty());
    EXPECT_EQ(g->Column(17).headerFore, QColor(Qt::black));
    EXPECT_FALSE(exportShown());

    // a right click on 18 sorts by it and toggles it; on 21 it only toggles
    g->ClickHeader(18, Qt::RightButton);
    EXPECT_EQ(g->SortDescription(), "ez4 ASC");
    g->ClickHeader(21, Qt::RightButton);
    // Still sorted by ez4: a right click on 21 must leave the order alone although it changes the
    // selection.
    EXPECT_EQ(g->SortDescription(), "ez4 ASC");
    EXPECT_EQ(headers(g, kBlau), (std::vector<int>{18, 21}));

    // the extract keeps a selection of its own
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickHeader(14);
    // Clicking 14 in the extract chooses 15, the TippID, in the same way as 16 leads to 17 to 21
    // in the draw list.
    EXPECT_EQ(headers(ctl::Named<ui::Grid>(*w, "Grid2"), kBlau), std::vector<int>{15});
    EXPECT_EQ(headers(g, kBlau), (std::vector<int>{18, 21}));
}

TEST_F(DrawHistoryReports, CaptionClickClearsTheSelectionAndSwitchesTheSearchRow)
{
    auto w = open();
    // Gives the caption click a selection to clear; without it the empty list below would prove
    // nothing.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(3);
    auto* caption = ctl::Named<ui::Grid>(*w, "Grid1")->findChild<QLabel*>("GridTitle");
    ASSERT_NE(caption, nullptr);
    // The press alone has to do the work, as no release is sent. It goes straight to the label, so
    // the test does not depend on where the caption lies in the window.
    auto press = [caption] {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(caption, &e);
    };
    press();
    EXPECT_TRUE(headers(ctl::Named<ui::Grid>(*w, "Grid1"), kBlau).empty());
    EXPECT_EQ(headers(ctl::Named<ui::Grid>(*w, "Grid1"), kGelb), (std::vector<int>{1, 5}));
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 6)->isVisibleTo(w.get()));
    auto* bar = ui::GridSearchBar::Of(ctl::Named<ui::Grid>(*w, "Grid1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(w.get()));
    EXPECT_EQ(bar->Label(), "Suche:");
    // The search begins at the current row, so it is put on the first draw, 09.10.2020. The draw
    // sought is the next one, in row 2 of the unsorted list.
    ctl::Named<ui::Grid>(*w, "Grid1")->SetCurrentCell(1, 2);
    bar->Field()->setText("16.10.2020");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 2);

    // The second press takes the search row away again, so the caption works as a switch.
    press();
    EXPECT_FALSE(bar->isVisibleTo(w.get()));
}

// The search row looks through the draws as the sorted list shows them, from
// the current row on, in any case, and stays where it is without a match.
TEST_F(DrawHistoryReports, SearchRowFindsTheShownRowFromTheCurrentOneInAnyCase)
{
    auto w = open();
    ui::Grid* g = ctl::Named<ui::Grid>(*w, "Grid1");
    g->ClickHeader(18, Qt::RightButton);
    ASSERT_EQ(g->SortDescription(), "ez4 ASC");
    auto* caption = g->findChild<QLabel*>("GridTitle");
    ASSERT_NE(caption, nullptr);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(caption, &e);
    auto* bar = ui::GridSearchBar::Of(g);
    ASSERT_NE(bar, nullptr);
    // where the sort put a draw, and the first shown row from `from` on whose
    // TippID starts with `kind`
    auto shownAt = [g](const QString& datum) {
        // Compares the text shown in column 4, the date, so the result is a shown row and not a
        // data row. Rows count from 1, which leaves 0 free to mean not found.
        for (int r = 1; r <= g->Rows(); ++r)
            if (g->CellText(r, 4) == datum)
                return r;
        return 0;
    };
    // Works out the expected hit independently of the search bar, by the first letter of column
    // 15.
    auto firstOfKind = [g](QChar kind, int from) {
        for (int r = from; r <= g->Rows(); ++r)
            if (g->CellText(r, 15).startsWith(kind))
                return r;
        return 0;
    };
    const int oktober = shownAt("16.10.2020");
    ASSERT_GT(oktober, 0);
    // The second case starts one row below this draw, so that row must exist.
    ASSERT_LT(oktober, g->Rows());
    // DataRow gives the row behind a shown one. Were both equal, a search that wrongly ran in data
    // order would pass as well.
    ASSERT_NE(g->DataRow(oktober), oktober) << "the sort must move the draw for this check";
    // Must be a letter: only then does the lower-case text in the cases differ from what the cell
    // shows and test that case is ignored.
    const QChar art = g->CellText(50, 15).at(0);
    ASSERT_TRUE(art.isLetter());
    struct Case {
        const char* what;
        QString text;
        int from, expected;
    };
    // Without a match the expected row is the starting row. In the fourth case firstOfKind gives 0
    // if no such draw follows, and max(51, 0) turns that into 51. The third case, 50 to 50, shows
    // that the current row itself is searched too.
    const Case cases[] = {
        {"a date from the top", "16.10.2020", 1, oktober},
        {"a date above the current row is not found", "16.10.2020", oktober + 1, oktober + 1},
        {"a TippID's kind in lower case", QString(art.toLower()) + ".", 50, 50},
        {"the next one of that kind", QString(art.toLower()) + ".", 51, std::max(51, firstOfKind(art, 51))},
        {"a text no draw holds", "xyz", 7, 7},
    };
    for (const Case& c : cases) {
        // The first two cases use the same text, and QLineEdit sends no change signal for an equal
        // text, so the field is emptied in between. This comes before the row is set, so that any
        // search started by clearing cannot move the starting row.
        bar->Field()->clear();
        g->SetCurrentCell(c.from, 2);
        bar->Field()->setText(c.text);
        EXPECT_EQ(g->CurrentRow(), c.expected) << c.what;
    }
}

TEST_F(DrawHistoryReports, DrawListReportListsTheDefaultColumnsOnPagesOfEightyAndIsShownOnce)
{
    auto w = open();
    // Nothing has been chosen by a click, so the report has to fall back on its default groups.
    w->ButtonMenuItemClick(5, 1);
    const std::string path = reportPath("Eurojackpot_report1.htm");
    // The whole log is compared, so a report opened twice fails as surely as one not opened.
    EXPECT_EQ(shellLog(), "open " + path + "\n");
    const std::string html = ReadFile(path);
    EXPECT_NE(html.find("<title>Eurojackpot</title>"), std::string::npos);
    const std::string headline = "Eurojackpot Ziehungsverlauf von " + ctl::Named<QComboBox>(*w, "cmbVON")->currentText().trimmed().toStdString() +
                                 " bis " + ctl::Named<QComboBox>(*w, "cmbBis")->currentText().trimmed().toStdString();
    EXPECT_NE(html.find("<h2>" + headline + "</h2>"), std::string::npos) << headline;
    // draw number, week, date, the numbers and the Euro numbers, with sep0
    // and sep1 but not sep2
    EXPECT_NE(html.find("<tr><th></th><th>Zhg-Nr.</th><th>Woche</th><th>Datum</th><th></th><th>z1</th><th>z2</th>"
                        "<th>z3</th><th>z4</th><th>z5</th><th>€1</th><th>€2</th></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td></td><td>1</td><td>41/2020</td><td>09.10.2020</td><td></td><td>01</td>"),
              std::string::npos);
    // 101 draws: two pages, the count below the second only
    const std::string stand = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    // One table per page: 80 draws on the first and the remaining 21 on the second.
    EXPECT_EQ(Count(html, "<table>"), 2u);
    EXPECT_NE(html.find("<span>Seite 1 von 2</span><span>Stand: " + stand + "</span>"), std::string::npos);
    const size_t page2 = html.find("<span>Seite 2 von 2</span>");
    ASSERT_NE(page2, std::string::npos);
    EXPECT_EQ(Count(html, "Anzahl gelisteter Ziehungsergebnisse"), 1u);
    // Its place after the second page's mark, together with the single hit above, proves that the
    // count is missing from page one.
    EXPECT_GT(html.find("Anzahl gelisteter Ziehungsergebnisse: 101"), page2);

    // the default groups stay chosen, the hidden columns come back
    EXPECT_EQ(headers(ctl::Named<ui::Grid>(*w, "Grid1"), kBlau), (std::vector<int>{2, 3, 4, 6, 7, 8, 9, 10, 12, 13}));
    expectRestored(*w);

    // a second report of the day writes the same file
    w->ButtonMenuItemClick(5, 1);
    // The log is appended to, so the first line is still there; the equal paths show that no
    // second file name was made up.
    EXPECT_EQ(shellLog(), "open " + path + "\nopen " + path + "\n");
}

TEST_F(DrawHistoryReports, ExtractReportTakesTheExtractsOwnSelection)
{
    auto w = open();
    w->TransferRowsToExtract({1, 2, 3});
    // A choice in the draw list that must not show up in the extract's report.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(1);
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickHeader(14);
    w->ExtractHtmlReport();
    const std::string path = reportPath("Eurojackpot_report2.htm");
    EXPECT_EQ(shellLog(), "open " + path + "\n");
    const std::string html = ReadFile(path);
    EXPECT_NE(html.find("<h2>Eurojackpot Ziehungsverlauf-Auszug von "), std::string::npos);
    // TippID with the separators kept yellow, nothing of the draw list's choice
    EXPECT_NE(html.find("<tr><th></th><th></th><th>TippID</th></tr>"), std::string::npos);
    // Draw 1 was the first one transferred, so the extract's first row must carry the TippID of
    // the draw list's first row.
    EXPECT_NE(html.find("<tr><td></td><td></td><td>" + ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 15).toStdString() + "</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("Anzahl gelisteter Ziehungsergebnisse: 3"), std::string::npos);
    for (int c = 1; c <= ctl::Named<ui::Grid>(*w, "Grid2")->Cols(); ++c)
        EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid2")->ColumnVisible(c)) << c;
}

TEST_F(DrawHistoryReports, StoppedOrFailedReportKeepsTheOldFileAndShowsNothing)
{
    auto w = open();
    const std::string path = reportPath("Eurojackpot_report1.htm");
    // The report has not run yet, so the day's folder has to be made before the earlier file can
    // be put there.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, "earlier report");
    cancelAtFirstYield(*w);
    w->ButtonMenuItemClick(5, 1);
    // A stopped run must not have touched the target, not even to empty it.
    EXPECT_TRUE(ReadFile(path) == "earlier report");
    EXPECT_EQ(shellLog(), "");
    expectRestored(*w);

    // a report that cannot be written says so
    SetDoEventsHook({});
    std::filesystem::remove_all(home() + "/REPORT");
    // With a plain file named REPORT the folder cannot be created, whatever rights the test runs
    // with.
    WriteFile(home() + "/REPORT", "a file in the folder's place");
    TestResponder::Push("msgbox OK");
    w->ButtonMenuItemClick(5, 1);
    // The modal log separates its fields by tabs and writes a line break in a message as backslash
    // and n, hence the doubled backslash.
    EXPECT_NE(modalLog().find("msgbox\tReport\t" + reportPath("Eurojackpot_report1.htm") + "\\n"), std::string::npos)
        << modalLog();
    EXPECT_EQ(shellLog(), "");
    expectRestored(*w);
}

// A report or workbook that cannot be written: one box titled as the
// writer, naming the file and the reason in German words; the earlier file
// as it was, no work file left, nothing opened.
TEST_F(DrawHistoryReports, AReportOrWorkbookThatCannotBeWrittenNamesFileAndReasonOnce)
{
    auto w = open();
    struct Writer {
        const char* title;
        std::string folder, file;
        std::function<void()> run;
    };
    const std::string report = reportPath("Eurojackpot_report1.htm");
    // The two writers differ in depth: a workbook lies directly in its folder, a report one level
    // down in the day's folder. The added cause below depends on this.
    const Writer writers[] = {
        {"Report", home() + "/REPORT", report, [&] { w->ButtonMenuItemClick(5, 1); }},
        {"EXCEL-Export", home() + "/EXCEL_Tabellen", home() + "/EXCEL_Tabellen/" + workbookName(*w),
         [&] { w->ButtonMenuItemClick(6, 2); }},
    };
    for (const Writer& wr : writers) {
        // A disk of 256 KiB is mounted on the writer's folder, so that its limits and locks act on
        // this folder alone. Where tmpfs cannot be mounted the test is skipped, not failed.
        SmallDisk disk(wr.folder, 256 * 1024);
        if (!disk.Mounted())
            GTEST_SKIP() << "no tmpfs: " << disk.Why();
        std::vector<WriteBlock> causes = WriteBlocks(disk, wr.file);
        // where the folder is the file's own, the earlier file stays and is refused
        const bool ownFolder = std::filesystem::path(wr.file).parent_path() == wr.folder;
        causes.push_back({"a read-only disk without the file's folder",
                          [&] {
                              const auto day = std::filesystem::path(wr.file).parent_path();
                              // Removes the report's day folder, and the earlier report with it.
                              // The workbook's folder is the mount point itself and stays, so
                              // there the earlier file survives. The order matters: once the disk
                              // is read-only, nothing can be removed.
                              if (day != wr.folder)
                                  std::filesystem::remove_all(day);
                              disk.ReadOnly(true);
                              return nullptr;
                          },
                          "Schreibgeschützt (", ownFolder ? causes[1].refused : ""});
        for (const WriteBlock& c : causes) {
            const std::string what = std::string(wr.title) + ", " + c.what;
            // Written before the cause is set up, since a blocked disk would refuse it.
            WriteFile(wr.file, "earlier");
            // Starts the log anew, so the count of one box below belongs to this cause alone.
            std::filesystem::remove(tmp("modal.log"));
            // Null when the cause needs no further lock on the file, as with the added one;
            // otherwise the lock takes effect with Set().
            auto sperre = c.block();
            if (sperre && !sperre->Set()) {
                ADD_FAILURE() << what << ": the file system keeps no immutable flag";
                continue;
            }
            // Asked only after the cause is in place, because the added one may have removed the
            // earlier file.
            const bool earlier = std::filesystem::exists(wr.file);
            TestResponder::Push("msgbox OK");
            wr.run();
            // The lock goes first and the disk is freed next, so the checks and the next round's
            // WriteFile find a writable folder again.
            sperre.reset();
            disk.Unblock();
            EXPECT_EQ(TestResponder::Pending(), 0u) << what;
            const std::string log = modalLog();
            EXPECT_EQ(Count(log, "msgbox\t"), 1u) << what << "\n" << log;
            // a cause seen beforehand is refused before a byte is written
            const std::string why = *c.refused ? c.refused : c.reason;
            EXPECT_NE(log.find("msgbox\t" + std::string(wr.title) + "\t" + wr.file + "\\n" + why), std::string::npos)
                << what << "\n" << log;
            if (earlier) {
                EXPECT_EQ(ReadFile(wr.file), "earlier") << what;
            }
            EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(wr.file))) << what;
            // The shell log is not cleared between rounds, so this also covers the causes and the
            // writer before.
            EXPECT_EQ(shellLog(), "") << what;
            expectRestored(*w);
        }
    }
}

TEST_F(DrawHistoryReports, PairReportListsCountPairAndLastDrawInItsWidths)
{
    auto w = open();
    auto* report = static_cast<ui::MenuButton*>(ctl::At<QPushButton>(*w, "cmdButton", 5));
    // The pair report has nothing to list until the analysis has run, so its menu entry is off at
    // first and must come on through the next call.
    EXPECT_FALSE(report->ItemEnabled(2));
    w->ButtonMenuItemClick(2, 1);
    ASSERT_TRUE(report->ItemEnabled(2));
    // Goes through the menu entry instead of calling the handler, so the link between the two is
    // tested as well.
    ASSERT_TRUE(report->ChooseItem(2));

    const std::string path = reportPath("Eurojackpot_Eurozahlen_report1.htm");
    EXPECT_EQ(shellLog(), "open " + path + "\n");
    const std::string html = ReadFile(path);
    EXPECT_NE(html.find("<h2>Eurojackpot Eurozahlen-Analyse von " + ctl::Named<QComboBox>(*w, "cmbVON")->currentText().trimmed().toStdString() +
                        " bis " + ctl::Named<QComboBox>(*w, "cmbBis")->currentText().trimmed().toStdString() + "</h2>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>Anz.</th><th>€1.€2</th><th>Rückstand</th><th>plus1</th>"
                        "<th>Nr.           KW           Datum    </th></tr>"),
              std::string::npos);
    for (const char* width : {"width:50px", "width:75px", "width:350px"})
        EXPECT_NE(html.find(width), std::string::npos) << width;
    // The count comes from the grid's row header and the third cell from its first data column, so
    // the report has to join both parts of the grid into one row.
    const std::string row1 = "<tr><td>" + ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderText(1, 2).toStdString() + "</td><td>01.02</td><td>" +
                             ctl::Named<ui::Grid>(*w, "Grid3")->CellText(1, 1).toStdString() + "</td>";
    EXPECT_NE(html.find(row1), std::string::npos) << row1;
    // 66 pairs on one page, without a count below it
    EXPECT_EQ(Count(html, "<table>"), 1u);
    // Two out of twelve Euro numbers give 12 * 11 / 2 = 66 pairs, which fit on one page.
    EXPECT_NE(html.find("<span>Seite 1 von 1</span>"), std::string::npos);
    EXPECT_EQ(html.find("Anzahl gelisteter"), std::string::npos);
    expectRestored(*w);
}

TEST_F(DrawHistoryReports, WorkbooksOfTheDrawListAndTheExtractShareTheirPeriodsName)
{
    auto w = open();
    // Clicking these three separators chooses the groups behind them: number, week and date, the
    // five numbers, and the two Euro numbers.
    for (int c : {1, 5, 11})
        ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(c);
    // Answers the offer to open the finished workbook, which is why the shell log stays empty.
    TestResponder::Push("msgbox No");
    w->ButtonMenuItemClick(6, 2);
    const std::string path = home() + "/EXCEL_Tabellen/" + workbookName(*w);
    EXPECT_NE(modalLog().find("EXCEL-Export"), std::string::npos) << modalLog();
    EXPECT_EQ(shellLog(), "");
    SheetRows rows = ReadXlsxSheet(path);
    // One heading row and 101 draws. The separators are left out, so ten headings remain.
    ASSERT_EQ(rows.size(), 102u) << path;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Zhg-Nr.", "Woche", "Datum", "z1", "z2", "z3", "z4", "z5", "€1", "€2"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "41/2020", "09.10.2020", "01", "11", "17", "23", "29", "01", "08"}));
    EXPECT_FALSE(w->IsBusy());
    expectRestored(*w);

    // the extract without selection: every column but the separators, its
    // footers last; opened on Yes
    w->TransferRowsToExtract({1, 2, 3});
    // The footers are brought up to date first, as the export writes them as its last row.
    w->UpdateExtractFooter();
    TestResponder::Push("msgbox Yes");
    w->ExportExtractToSpreadsheet();
    // The same path as before: the extract replaces the draw list's workbook. The single line also
    // shows that the first export opened nothing.
    EXPECT_EQ(shellLog(), "open " + path + "\n");
    rows = ReadXlsxSheet(path);
    // Heading, three draws and the footer row, no longer the 102 rows of the first export.
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[0].size(), 36u);
    // Index 10 is grid column 15: the separators 1, 5, 11 and 14 drop out before it, which makes
    // it the eleventh column of the sheet.
    EXPECT_EQ(rows[0][10], "TippID");
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][10], ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 15).toStdString());
    EXPECT_EQ(rows[4][0], "3");
    // Grid column 17 follows directly as index 11, because 16 is left out as a separator too.
    EXPECT_EQ(rows[4][11], ctl::Named<ui::Grid>(*w, "Grid2")->FooterText(17).toStdString());
}

TEST_F(DrawHistoryReports, CancelAnsweredNoLetsTheWorkbookFinish)
{
    auto w = open();
    const std::string path = home() + "/EXCEL_Tabellen/" + workbookName(*w);
    cancelAtFirstYield(*w);
    // Answers are taken in the order they were pushed, so the one for the cancel question must
    // come before the one for the offer to start EXCEL.
    TestResponder::Push("msgbox No");   // Exportvorgang abbrechen?
    TestResponder::Push("msgbox No");   // EXCEL starten?
    w->ButtonMenuItemClick(ui::col(analysis::ZiehungsverlaufButton::Export), 2);
    SetDoEventsHook({});
    EXPECT_NE(modalLog().find("Exportvorgang abbrechen?"), std::string::npos) << modalLog();
    EXPECT_NE(modalLog().find("EXCEL-Export"), std::string::npos) << modalLog();
    // All 101 draws and the heading: the question in the middle of the run has cost no row.
    EXPECT_EQ(ReadXlsxSheet(path).size(), 102u);
    expectRestored(*w);
}

TEST_F(DrawHistoryReports, StoppedWorkbookKeepsTheOldFileAndTheNextCancelStopsAReport)
{
    auto w = open();
    const std::string path = home() + "/EXCEL_Tabellen/" + workbookName(*w);
    std::filesystem::create_directories(home() + "/EXCEL_Tabellen");
    WriteFile(path, "earlier workbook");
    cancelAtFirstYield(*w);
    // Only this one answer is prepared, because a stopped export must not go on to offer the
    // workbook.
    TestResponder::Push("msgbox Yes");   // Exportvorgang abbrechen?
    w->ButtonMenuItemClick(6, 2);
    EXPECT_TRUE(ReadFile(path) == "earlier workbook");
    const std::string log = modalLog();
    EXPECT_NE(log.find("Exportvorgang abbrechen?"), std::string::npos) << log;
    // The box offering the workbook carries this title, so its absence shows that the run really
    // ended at the cancel.
    EXPECT_EQ(log.find("EXCEL-Export"), std::string::npos) << log;
    EXPECT_FALSE(w->IsBusy());
    expectRestored(*w);

    // the export has ended: the cancel button stops a report without asking
    cancelAtFirstYield(*w);
    w->ButtonMenuItemClick(5, 1);
    // An unchanged log means that no question was asked. A leftover export state would have
    // brought "Exportvorgang abbrechen?" up again here.
    EXPECT_EQ(modalLog(), log);
    // No earlier report was laid down in this test, so a stopped run must leave no file at all.
    EXPECT_FALSE(std::filesystem::exists(reportPath("Eurojackpot_report1.htm")));
    EXPECT_EQ(shellLog(), "");

    // a workbook that cannot be written says so
    SetDoEventsHook({});
    std::filesystem::remove_all(home() + "/EXCEL_Tabellen");
    // As with the report, a plain file bearing the folder's name makes writing impossible.
    WriteFile(home() + "/EXCEL_Tabellen", "a file in the folder's place");
    TestResponder::Push("msgbox OK");
    w->ButtonMenuItemClick(6, 2);
    EXPECT_NE(modalLog().find("msgbox\tEXCEL-Export\t" + home() + "/EXCEL_Tabellen/"), std::string::npos) << modalLog();
    // The failed export must release the busy state too, or the window would stay locked after the
    // box.
    EXPECT_FALSE(w->IsBusy());
    expectRestored(*w);
}

} // namespace

} // namespace test_ZiehungsverlaufReports_cases
