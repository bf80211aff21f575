// The analysis window driven offscreen over the 101 real draws: opening by
// slip type, the period boxes, the layout and the enlarged graph, the
// stored column widths, and what a report or a new list that cannot be
// written leaves behind.
#include "RealDraws.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "TestEnv.h"

#include "analysis/Analyse.h"
#include "analysis/Entries.h"
#include "analysis/modAnalyse.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "draws/modSaveRestore.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/Document.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_Analyse_cases {
using analysis::Analyse;
using platform::modal::TestResponder;

namespace {

// Fixture for the window tests: SetUp fills a fresh program folder and sets the globals that the
// window reads while it loads, so a test changes globals or files first and calls open()
// afterwards. Dialogs and opened documents are not shown but recorded in two log files, which the
// tests read back.
class AnalyseWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base comes first: the folders, ini files and logs below are all placed under paths
        // from home() and tmp().
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gSpielscheinTyp = "Bayern";
        // The game is a second piece of global state beside the slip type. A test that sets
        // another slip type has to choose the game again too, or the two disagree.
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        // The three Euro number globals belong together: 12 numbers, running from 1 to 12.
        gAnzStars = 12;
        gMinEurozahl = 1;
        gMaxEurozahl = 12;
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        // Writes the real draws under home(). The file named in the next line is the one a test
        // overwrites when it needs draws of its own, and that has to happen before the window is
        // opened.
        draws = PrepareRealDrawFiles(home());
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ::unsetenv("TIRVO_SHELL_LOG");
        // The document is one instance shared by all tests in the process, so an observer left
        // registered would still be called during later ones. The id stays 0 in tests that
        // register none.
        tiplist::Document::Instance().StopObserving(beobachter);
        ProgramFolderTest::TearDown();
    }
    int beobachter = 0;
    // Builds the window in the order the tests depend on: load first, then the size, because
    // loading sets a place of its own, then show and one round of events, so that isVisible() and
    // the geometries describe a finished layout.
    std::unique_ptr<Analyse> open()
    {
        auto w = std::make_unique<Analyse>();
        w->EnsureLoaded();
        // the load places it in the main window's child area, here none
        w->resize(1300, 760);
        w->show();
        QApplication::processEvents();
        return w;
    }
    static QRect rect(QWidget* w) { return w->geometry(); }
    // A log that does not exist yet reads as empty text, so a search in it fails normally instead
    // of stopping the test. The bound of 1 << 30 bytes is far above what a test writes.
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    // Report files go into a folder per day, named by the local date as in 2022-06-17. Those 10
    // characters and the terminator fit the 16 bytes of buf.
    std::string reportFolder()
    {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[16];
        std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
        return home() + "/REPORT/" + buf;
    }
    std::vector<ZiehungSatz> draws;
};

// Opens the window once per slip type and checks that type and game agree: 12 prize classes down
// to 2+1 for Eurojackpot, 13 down to 2+0 for EuroMillions.
TEST_F(AnalyseWindow, OpensOnTheQuotaTableOfTheWholeHistoryForItsGame)
{
    struct Fall {
        const char* typ;
        const char* caption;
        int zeilen;
        const char* letzte;
    };
    // The first entry names its type so that the list has one; the others are plain braces
    // converted to Fall.
    for (const Fall f : {Fall{"Bayern", "Eurojackpot-Analyse", 12, "12. (2+1)"},
                         {"Österreich", "EuroMillions-Analyse", 13, "13. (2+0)"},
                         {"Schweiz - SWISSLOS", "EuroMillions-Analyse", 13, "13. (2+0)"},
                         {"Frankreich", "Eurojackpot-Analyse", 12, "12. (2+1)"}}) {
        // Puts the slip type into the message of a failed check, which would otherwise not tell
        // which of the four rounds it came from.
        SCOPED_TRACE(f.typ);
        gSpielscheinTyp = f.typ;
        lotterie::Waehle(lotterie::VonSchein(f.typ));   // as the start chooses it
        auto w = open();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(f.caption));
        EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "QGrid1")->isVisible());
        EXPECT_FALSE(ctl::Named<QWidget>(*w, "picNumbers")->isVisible());
        EXPECT_FALSE(ctl::Named<QWidget>(*w, "picStars")->isVisible());
        // An ASSERT, since the row count is used as the row index of the last class two lines
        // below. Rows and columns of the grid count from 1.
        ASSERT_EQ(ctl::Named<ui::Grid>(*w, "QGrid1")->Rows(), f.zeilen);
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "QGrid1")->Cols(), 15);
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "QGrid1")->CellText(f.zeilen, 2), QString::fromUtf8(f.letzte));
        // The trailing blank belongs to the stored week text. It is also why the title below has
        // two blanks before its dash.
        EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText(), "F.41/2020 ");
        EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBIS")->currentText(), "F.24/2022 ");
        EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "QGrid1")->Title().endsWith("Quoten und Gewinner im Auswahlzeitraum F.41/2020  - F.24/2022 "));
        EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(1), "101 Zhg.");
        // The choice button stays hidden until the graph of the total is enlarged.
        EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isVisible());
    }
}

// Picks an end before the start. The quota button is locked, while the two counting buttons stay
// usable and have to cope with a period that holds no draw.
TEST_F(AnalyseWindow, AnInvertedPeriodDisablesOnlyTheQuotas)
{
    auto w = open();
    // Both boxes count the draws from 0 and the period includes both ends, so 80 to 70 gives 70 -
    // 80 + 1 = -9, the figure the status bar shows.
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(80);
    ctl::Named<QComboBox>(*w, "cmbBIS")->setCurrentIndex(70);
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 3)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 4)->isEnabled());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(1), "-9 Zhg.");
    // the numbers still count, over no draw
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    EXPECT_EQ(w->Ziehungen(), -9);
    // A mean of 0 shows that the negative draw count does not reach the graph.
    EXPECT_EQ(ctl::At<ui::Graph>(*w, "GraphNumbers", 0)->Mean(1), 0);
    // 80 to 85 is a valid period again. The button is released by the change of the box alone,
    // without a new count.
    ctl::Named<QComboBox>(*w, "cmbBIS")->setCurrentIndex(85);
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
}

// Follows one graph through enlarging, resizing and recounting. The small geometry taken at
// 1300x760 is the reference for the later comparisons.
TEST_F(AnalyseWindow, AnEnlargedGraphKeepsItsPlaceUntilTheNumbersAreCountedAgain)
{
    auto w = open();
    // 50 to 89 with both ends included makes 89 - 50 + 1 = 40 draws.
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(50);
    ctl::Named<QComboBox>(*w, "cmbBIS")->setCurrentIndex(89);   // the period ends before the file does
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    ASSERT_TRUE(ctl::Named<QWidget>(*w, "picNumbers")->isVisible());
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "QGrid1")->isVisible());
    EXPECT_EQ(w->Ziehungen(), 40);
    // Here the expected value is for one number per draw: 40 draws spread over 50 numbers give 0.8
    // hits each.
    EXPECT_DOUBLE_EQ(w->Mittelwert(), 40.0 / 50);
    for (ui::Graph* g : ctl::All<ui::Graph>(*w, "GraphNumbers")) {
        EXPECT_TRUE(g->isVisible());
        // The date in the footer is that of the last draw in the file, not that of the last draw
        // in the chosen period.
        EXPECT_TRUE(g->Footer().endsWith("= 40Zhg.  (Stand: 17.06.2022)")) << g->Footer().toStdString();
        // Small graphs have no room for each label: 4 is left blank and 5 is written. Enlarged,
        // the same graph writes the 4 as well.
        EXPECT_EQ(g->Label(4), "");
        EXPECT_EQ(g->Label(5), "5");
    }
    // Graph 3 stands directly above graph 0, the total: same left edge, smaller top.
    const QRect klein = rect(ctl::At<ui::Graph>(*w, "GraphNumbers", 3));
    EXPECT_EQ(rect(ctl::At<ui::Graph>(*w, "GraphNumbers", 0)).left(), klein.left());
    EXPECT_GT(rect(ctl::At<ui::Graph>(*w, "GraphNumbers", 0)).top(), klein.top());

    ctl::At<ui::Graph>(*w, "GraphNumbers", 3)->ScriptClick("left");
    EXPECT_GT(rect(ctl::At<ui::Graph>(*w, "GraphNumbers", 3)).width(), 2 * klein.width());
    EXPECT_EQ(ctl::At<ui::Graph>(*w, "GraphNumbers", 3)->Label(4), "4");
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_FALSE(ctl::At<ui::Graph>(*w, "GraphNumbers", static_cast<size_t>(i))->isVisible()) << i;
    // Graph 3 is not the total, so enlarging it does not bring the choice button.
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isVisible());

    // a resize gives it its small place; the other five stay hidden
    w->resize(1320, 780);
    // The new layout has to be carried out before the geometries are read.
    QApplication::processEvents();
    EXPECT_TRUE(ctl::At<ui::Graph>(*w, "GraphNumbers", 3)->isVisible());
    EXPECT_EQ(rect(ctl::At<ui::Graph>(*w, "GraphNumbers", 3)).top(), klein.top());
    // The window grew by 20 pixels. A third of that is about 7, so a small graph stays within the
    // 10 allowed here, whereas an enlarged one would be far wider.
    EXPECT_LT(rect(ctl::At<ui::Graph>(*w, "GraphNumbers", 3)).width(), klein.width() + 10);
    EXPECT_FALSE(ctl::At<ui::Graph>(*w, "GraphNumbers", 1)->isVisible());

    // the total graph brings the choice button, any button hides it again
    ctl::At<ui::Graph>(*w, "GraphNumbers", 0)->ScriptClick("left");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isVisible());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isEnabled());
    // For the total all five numbers of a draw count: 40 * 5 / 50 = 4 expected hits per number.
    EXPECT_DOUBLE_EQ(w->Mittelwert(), 40.0 * 5 / 50);
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isVisible());
    EXPECT_TRUE(ctl::Named<QWidget>(*w, "picStars")->isVisible());
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "picNumbers")->isVisible());

    // Counting the numbers again ends the enlarged state: all graphs come back, including those
    // that stayed hidden through the resize.
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    for (ui::Graph* g : ctl::All<ui::Graph>(*w, "GraphNumbers"))
        EXPECT_TRUE(g->isVisible());
    w->resize(1300, 760);
    QApplication::processEvents();
    // The same window size must give exactly the same place again, so nothing of the enlarging or
    // of the size in between may remain in the layout.
    EXPECT_EQ(rect(ctl::At<ui::Graph>(*w, "GraphNumbers", 3)), klein);
}

// Checks the layout by edges. QRect::bottom() and right() name the last pixel inside the
// rectangle, so touching neighbours differ by 1 and the right edge of the window is width() - 1.
TEST_F(AnalyseWindow, TheGridTakesTheRoomAboveThePeriodFrame)
{
    auto w = open();
    w->resize(1400, 1100);
    QApplication::processEvents();
    // no grey room between the quota table and the bar below it
    const QRect frame = w->findChild<QWidget*>("sevFrame1")->geometry();
    const QRect grid = ctl::Named<ui::Grid>(*w, "QGrid1")->geometry();
    EXPECT_LT(grid.bottom(), frame.top());
    // The gap may be 120 twips at most, which is 8 pixels at 96 dpi. Together with the line above,
    // the grid neither overlaps the frame nor leaves a strip free.
    EXPECT_GE(grid.bottom(), frame.top() - Twips::ToPixels(120));
    // Two pixels of tolerance absorb the rounding from twips to pixels.
    EXPECT_NEAR(grid.width(), w->width() - Twips::ToPixels(120), 2);
    // the button row sits at the right edge, the period frame at the left, both above the status bar
    EXPECT_EQ(ctl::Named<QWidget>(*w, "picButtons")->geometry().right(), w->width() - 1);
    EXPECT_LE(ctl::Named<QWidget>(*w, "picButtons")->geometry().bottom(), ctl::Named<ui::StatusBar>(*w, "StatusBar1")->geometry().top());
    EXPECT_LE(w->findChild<QWidget*>("sevFrame1")->geometry().bottom(), ctl::Named<ui::StatusBar>(*w, "StatusBar1")->geometry().top());
}

// Repeats the Euro number count for three slip types, because the footer takes the name of the
// game from the choice made before the window opens.
TEST_F(AnalyseWindow, EuroGraphsNameTheGameInTheirFooter)
{
    for (auto [typ, spiel] : {std::pair{"Bayern", " Eurojackpot-Ziehungen"}, {"Österreich", " EuroMillions-Ziehungen"},
                              {"Frankreich", " Eurojackpot-Ziehungen"}}) {
        gSpielscheinTyp = typ;
        lotterie::Waehle(lotterie::VonSchein(typ));
        auto w = open();
        // The end stays on the last draw, index 100 of 101, so starting at 91 leaves 10 draws.
        ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(91);
        ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
        // The combination graph has one character per Euro number, hence the key for 10, 11 and 12
        // in front of the draw count.
        EXPECT_EQ(ctl::Named<ui::Graph>(*w, "GraphKombi")->Footer(), QString::fromUtf8("Info: 0 = 10  A = 11  B = 12     10") + QString::fromUtf8(spiel));
        EXPECT_EQ(ctl::Named<ui::Graph>(*w, "GraphBoth")->Footer(), "10 Ziehungen");
        EXPECT_TRUE(ctl::Named<ui::Graph>(*w, "GraphS2")->Footer().endsWith("(Stand: 17.06.2022)"));
        EXPECT_EQ(ctl::Named<ui::Graph>(*w, "GraphS1")->PointCount(), 12);
        // Two different numbers out of 12, regardless of order: 12 * 11 / 2 = 66 points.
        EXPECT_EQ(ctl::Named<ui::Graph>(*w, "GraphKombi")->PointCount(), 66);
    }
}

// The bars are coloured by end digit: every such chart names the colours
// in a legend that fits beside the others at 1366x768.
TEST_F(AnalyseWindow, EndDigitColoursCarryTheirLegend)
{
    auto w = open();
    w->resize(1366, 768);
    QApplication::processEvents();
    QStringList endziffern;
    // Builds the expected entries as text, tab, colour name. The loop ends at 10 so that digit 0
    // comes last (10 % 10 = 0), and the word stands in the first entry alone: "Endziffer 1", "2"
    // up to "9", "0".
    for (int d = 1; d <= 10; ++d)
        endziffern << (d == 1 ? QString("Endziffer 1") : QString::number(d % 10)) + "\t" +
                          ui::Graph::PaletteColor(d % 10).name();
    // Pending events run before the comparison, as the legend depends on the room the chart has
    // after the latest layout.
    auto pruefe = [](ui::Graph* g, const QStringList& erwartet) {
        SCOPED_TRACE(g->objectName().toStdString());
        QApplication::processEvents();
        EXPECT_EQ(g->LegendEntries(), erwartet);
    };
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    for (ui::Graph* g : ctl::All<ui::Graph>(*w, "GraphNumbers")) {
        pruefe(g, endziffern);
        EXPECT_EQ(g->Dump().filter("colour 7").size(), 5) << "7, 17 ... 47 share the colour of end digit 7";
    }
    ctl::At<ui::Graph>(*w, "GraphNumbers", 2)->ScriptClick("left");
    pruefe(ctl::At<ui::Graph>(*w, "GraphNumbers", 2), endziffern);
    // the Euro numbers 1 to 12 use every end digit
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    for (ui::Graph* g : {ctl::Named<ui::Graph>(*w, "GraphS1"), ctl::Named<ui::Graph>(*w, "GraphS2"), ctl::Named<ui::Graph>(*w, "GraphBoth")})
        pruefe(g, endziffern);
    // This chart shows pairs of numbers, to which no single end digit belongs, so its legend must
    // be empty.
    pruefe(ctl::Named<ui::Graph>(*w, "GraphKombi"), {});

    // at 800x600 a third of the window has no room: the small charts leave
    // the legend out rather than show a few bare colour boxes; enlarged, a
    // chart has the room again
    w->resize(800, 560);
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    for (ui::Graph* g : ctl::All<ui::Graph>(*w, "GraphNumbers"))
        pruefe(g, {});
    ctl::At<ui::Graph>(*w, "GraphNumbers", 0)->ScriptClick("left");
    pruefe(ctl::At<ui::Graph>(*w, "GraphNumbers", 0), endziffern);
}

TEST_F(AnalyseWindow, StoredColumnWidthsComeBackAtTheNextFill)
{
    // One width in twips for each of the 15 columns, written before the window exists because the
    // first fill already reads them.
    platform::profile::WriteString("QGrid1", "ColWidths", "60,1800,120,2000,2000,2000,60,1400,1400,1400,120,1400,90,1600,60",
                                   gControlsIni);
    auto w = open();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "QGrid1")->ColumnWidthTwips(2), 1800);
    // Setting the width from the program does not count as a change by the user, so the signal is
    // sent by hand afterwards, as if column 4 had been dragged from 2000 to 2600.
    ctl::Named<ui::Grid>(*w, "QGrid1")->SetColumnWidthTwips(4, 2600);
    emit ctl::Named<ui::Grid>(*w, "QGrid1")->ColumnWidthChanged(4);
    // Fills the table anew. The changed width must survive this, and column 2 must keep the one
    // from the file.
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "QGrid1")->ColumnWidthTwips(4), 2600);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "QGrid1")->ColumnWidthTwips(2), 1800);
}

TEST_F(AnalyseWindow, AReportThatCannotBeWrittenIsNamedAndNotOpened)
{
    auto w = open();
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    // A folder with the name of the report makes writing that file fail, while other files can
    // still be written beside it.
    fs::create_directories(reportFolder() + "/NUMBERS.htm");
    // The answer must be queued before the click, since the message box comes up inside it and
    // would find no answer otherwise.
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
    // The log keeps a line break of the message as a backslash and an n, which is what the doubled
    // backslash looks for.
    EXPECT_NE(modalLog().find(reportFolder() + "/NUMBERS.htm\\n"), std::string::npos) << modalLog();
    // No shell log at all means that nothing was handed over for opening.
    EXPECT_FALSE(fs::exists(tmp("shell.log")));
    // the pictures were written; the window counts again in its normal layout
    EXPECT_TRUE(fs::is_regular_file(reportFolder() + "/FREQUENCY.bmp"));
    for (ui::Graph* g : ctl::All<ui::Graph>(*w, "GraphNumbers"))
        EXPECT_TRUE(g->isVisible());

    // no list open: the quota report's second heading stands alone
    testenv::NameOpenList("", testenv::OpenCompanion());
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
    const std::string bericht = ReadFile(reportFolder() + "/Quoteninfo.htm");
    EXPECT_NE(bericht.find(">Protokoll:  </"), std::string::npos) << bericht;
    // The same window can report again after the failure, and this time the file is opened.
    EXPECT_NE(ReadFile(tmp("shell.log")).find("Quoteninfo.htm"), std::string::npos);
}

// Lets the creation of a new list fail after the old one has been closed. Afterwards no list may
// count as open, and the file standing in the way must be untouched.
TEST_F(AnalyseWindow, ANewListThatCannotBeMadeLeavesNoCompanionFile)
{
    bool geschlossen = false;
    // The flag is joined with "or", so a later notice of another kind cannot clear it. The id is
    // kept for TearDown.
    beobachter = tiplist::Document::Instance().Observe([&](const tiplist::Document::Notice& n) {
        geschlossen = geschlossen || n.change == tiplist::Document::Change::Closed;
    });
    testenv::NameOpenList(home() + "/Bayern/QX5aus50_2aus12/alt.qxt", testenv::OpenCompanion());
    // the tip folder is a file: the new list cannot be made
    gTipplistenOrdner = home() + "/Bayern/QX5aus50_2aus12";
    // A plain file takes the place of the folder, so nothing can be created below this path.
    WriteFile(gTipplistenOrdner, "kein Ordner");
    auto w = open();
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    // The choice button used below appears once the total is enlarged, hence the count and this
    // click first.
    ctl::At<ui::Graph>(*w, "GraphNumbers", 0)->ScriptClick("left");
    TestResponder::Push("msgbox OK");   // the new list's name
    TestResponder::Push("msgbox OK");   // the failure
    // ChooseItem belongs to MenuButton while the lookup returns a QPushButton, so the cast relies
    // on button 5 being a menu button.
    static_cast<ui::MenuButton*>(ctl::At<QPushButton>(*w, "cmdButton", 5))->ChooseItem(2);
    EXPECT_TRUE(geschlossen);
    EXPECT_EQ(testenv::OpenList(), "");
    EXPECT_NE(modalLog().find("Beim Erstellen der neuen Tippliste ist ein Fehler aufgetreten."), std::string::npos)
        << modalLog();
    EXPECT_NE(modalLog().find("Fehler in der Analyse"), std::string::npos);
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isEnabled());
    EXPECT_EQ(ReadFile(gTipplistenOrdner), "kein Ordner");
}

// 2,000 draws weekly from Friday 23.03.2012. The draws up to 03.10.2014 keep
// 3+1 before 2+2, as the full history's first lines do. Over the draws of
// 2013 the 2+2 line of the quota table shows 2+2 winners beside 2+2 quotas.
TEST_F(AnalyseWindow, TheQuotaTableShowsEachClassWithItsOwnWinners)
{
    // draw i (from 0): 2+2 won 50,000 + i times at 20 + i % 7 euro, 3+1
    // 1,000 + 3i times at 10 + i % 5 euro; the other classes as their slot
    auto zweiZwei = [](int i) { return std::pair<int32_t, double>{50000 + i, 20.0 + i % 7}; };
    // Both formulas change from draw to draw, so mixed-up classes cannot pass unnoticed. Draw 41
    // gives 2+2 as 50,041 times 26 euro and 3+1 as 1,123 times 11 euro.
    auto dreiEins = [](int i) { return std::pair<int32_t, double>{1000 + 3 * i, 10.0 + i % 5}; };
    std::vector<ZiehungSatz> d(2000);
    const std::chrono::sys_days erste = std::chrono::year{2012} / 3 / 23;
    for (int i = 0; i < 2000; ++i) {
        ZiehungSatz& z = d[static_cast<size_t>(i)];
        const std::chrono::year_month_day tag{erste + std::chrono::days{7 * i}};
        z.SetDatum(modZiehungsDaten::FormatDatum(tag));
        // The blank is part of the stored week, as in the real draws.
        z.SetWoche(modSaveRestore::GetZiehungswoche(tag) + " ");
        // The five numbers lie 9 apart modulo 45, so they differ within a draw and stay between 1
        // and 45. Draw 0 gets 1, 10, 19, 28 and 37.
        for (int k = 0; k < 5; ++k)
            z.Zahlen[k] = static_cast<uint8_t>(1 + (i + 9 * k) % 45);
        z.Eurozahlen[0] = 1;
        z.Eurozahlen[1] = 2;
        for (int k = 1; k <= 12; ++k) {
            z.Gewinner[k - 1] = 100 * k;
            z.Quote[k - 1] = 1000.0 * k;
        }
        // 132 weeks are 924 days, which lead from 23.03.2012 to 03.10.2014.
        const bool frueh = i <= 132;   // up to 03.10.2014
        const auto [g22, q22] = zweiZwei(i);
        const auto [g31, q31] = dreiEins(i);
        // Slot 7 is the eighth class, slot 8 the ninth. Early draws store 2+2 in slot 8 and 3+1 in
        // slot 7, later ones the other way round. Winners and quota of a class always move
        // together.
        z.Gewinner[frueh ? 8 : 7] = g22;
        z.Quote[frueh ? 8 : 7] = q22;
        z.Gewinner[frueh ? 7 : 8] = g31;
        z.Quote[frueh ? 7 : 8] = q31;
    }
    // These dates tie the indices used below to the calendar: should they be wrong, the test stops
    // here rather than comparing the wrong year.
    ASSERT_EQ(d[132].DatumText(), "03.10.2014");
    ASSERT_EQ(d[41].DatumText(), "04.01.2013");
    ASSERT_EQ(d[92].DatumText(), "27.12.2013");
    WriteFile(gZiehungsDatei, RecordBytes(d));

    auto w = open();
    // Draws 41 to 92 are the 52 of 2013, all with the early order of the two classes.
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(41);
    ctl::Named<QComboBox>(*w, "cmbBIS")->setCurrentIndex(92);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    auto* tabelle = ctl::Named<ui::Grid>(*w, "QGrid1");
    ASSERT_EQ(tabelle->Rows(), 12);

    // the lines of 2+2 and 3+1 as the draws of 2013 give them
    struct Fall {
        int klasse;
        // A plain function pointer lets both formulas share one loop. The unary plus in the list
        // below turns each lambda, which captures nothing, into such a pointer.
        std::pair<int32_t, double> (*werte)(int);
    };
    for (const Fall f : {Fall{8, +zweiZwei}, Fall{9, +dreiEins}}) {
        SCOPED_TRACE(f.klasse);
        // First index: highest, lowest and mean quota, then highest, lowest and mean number of
        // winners. The second index is the class, counted from 1.
        double s[6][14] = {};
        // The minima start above any value that occurs, otherwise the 0 from the initialisation
        // would remain the lowest.
        s[1][f.klasse] = s[4][f.klasse] = 1e18;
        double quoten = 0, gewinner = 0;
        for (int i = 41; i <= 92; ++i) {
            const auto [g, q] = f.werte(i);
            s[0][f.klasse] = std::max(s[0][f.klasse], q);
            s[1][f.klasse] = std::min(s[1][f.klasse], q);
            s[3][f.klasse] = std::max(s[3][f.klasse], double(g));
            s[4][f.klasse] = std::min(s[4][f.klasse], double(g));
            quoten += q;
            gewinner += g;
        }
        // The mean quota loses its decimals, the mean of the winners keeps them. For 2+2 the
        // quotas add up to 1,194, and 1,194 / 52 = 22.96 becomes 22, while the winners average
        // 50,066.5.
        s[2][f.klasse] = std::trunc(quoten / 52);
        s[5][f.klasse] = gewinner / 52;
        // The expected line comes from the program's own formatter, so the test checks which
        // values reach a line and not how they are written. Lines count from 0, hence class - 1.
        const std::string erwartet = modAnalyse::QuotenZeilen(s, lotterie::Lotterie::Eurojackpot)[static_cast<size_t>(f.klasse - 1)];
        std::string zeile;
        for (int c = 1; c <= 14; ++c)
            zeile += (c > 1 ? "\t" : "") + tabelle->CellText(f.klasse, c).toStdString();
        EXPECT_EQ(zeile, erwartet);
    }
}

} // namespace

} // namespace test_Analyse_cases
