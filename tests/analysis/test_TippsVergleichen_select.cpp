// Choosing result lines of the tip-list comparison: the "[V]" and "[A]"
// ticks, the header clicks, search, Home/End, the pop-up "Markieren" and the
// hand-over of selected lines to the 2-combination listing; and the
// equalising count the "[A]" tick reads.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "analysis/tiplistcompare/modListenauswahl.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridSearch.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_TippsVergleichen_select_cases {
using analysis::TippsVergleichen;
using platform::modal::TestResponder;

namespace {

// These helpers work on plain text, so no window or file is needed. AngleichZeilen adds up the
// number of every matching log line, and the three name checks look at a result line's first
// column.
TEST(Listenauswahl, EqualisingLogLinesAndNameParts)
{
    struct Case {
        const char* ini;
        int64_t rows;
    };
    // The dot in "1.000" is read as a thousands separator, so the first log gives 1000 + 250 =
    // 1250. The third case shows that text before the log line, underscores round the number and a
    // bare "\n" do no harm.
    const Case cases[] = {
        {"Durch Angleich wurden 1.000 Tipps hinzugefügt\r\nDurch Angleich wurden 250 Tipps hinzugefügt\r\n", 1250},
        {"Durch Angleich wurden 12\r\n", 0},  // no "Tipp" after the number
        {"x\nDurch Angleich wurden _3_ Tippreihen\n", 3},
        {"[A]\r\nKEY=1\r\n", 0},
        // a number beyond any row count is held at the bound, not cut at random
        {"Durch Angleich wurden 1e300 Tipps\r\n", INT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modListenauswahl::AngleichZeilen(c.ini), c.rows) << c.ini;

    struct Name {
        const char* name;
        bool summe, angeglichen;
        // The expected rest of the name from its last capital "P" on, or empty when it has none.
        // "X P2 P3[A].qxt" has two and gives "P3[A].qxt".
        const char* p;
    };
    // A name made of blanks counts as a sum line too. The "[A]" mark is case-sensitive, and the
    // name with blanks round it is not taken as equalised.
    for (const Name& n : {Name{"SPALTENSUMMEN:", true, false, "PALTENSUMMEN:"},
                          Name{"Zwischensumme Block 1", true, false, ""}, Name{"  ", true, false, ""},
                          Name{"Liste P10.qxt", false, false, "P10.qxt"}, Name{"X P2 P3[A].qxt", false, true, "P3[A].qxt"},
                          Name{" a[A].qxt ", false, false, ""}, Name{"a[a].qxt", false, false, ""}}) {
        EXPECT_EQ(modListenauswahl::Summenzeile(n.name), n.summe) << n.name;
        EXPECT_EQ(modListenauswahl::Angeglichen(n.name), n.angeglichen) << n.name;
        EXPECT_EQ(modListenauswahl::PTeil(n.name), n.p) << n.name;
    }
}

// Gives each test its own program folder with a list folder inside. open() writes a result file,
// loads a window from it and hands the window to the test, while message boxes are logged to a
// file that modalLog() reads back.
class ResultLines : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        // The cell texts expected below, such as "1.250" and "2.000", are written with this
        // separator.
        gTausenderTrenner = ".";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gControlsIni = home() + "/INI/Controls.ini";
        gTipplistenOrdner = home() + "/Tipps";
        fs::create_directories(gTipplistenOrdner);
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        // The hand-over list is a global. Lines left in it by one test would break another that
        // expects it to be empty.
        gTipplistenAuswahl.clear();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    // a result line per name; wins = its position × 10
    std::unique_ptr<TippsVergleichen> open(const std::vector<std::string>& names)
    {
        // Each line has 20 fields, which fill the grid columns in order: column 4 is "1.000",
        // column 5 "10/20", and the wins stand in 17 and 20. The third name therefore shows 30 in
        // column 20. The tick columns 22 and 23 are not part of the file.
        std::string text;
        for (size_t k = 0; k < names.size(); ++k)
            text += names[k] + ";50;0;1.000;10/20;0;0;0;0;0;0;0;0;0;0;0;" + std::to_string((k + 1) * 10) + ";0;;" +
                    std::to_string((k + 1) * 10) + "\r\n";
        WriteFile(path("Tippvergleich.txt"), text);
        auto w = std::make_unique<TippsVergleichen>();
        w->EnsureLoaded();
        w->show();
        w->FillResultGrid(path("Tippvergleich.txt"));
        return w;
    }
    std::string path(const std::string& name) const { return gTipplistenOrdner + "/" + name; }
    // With no message box logged there may be no file; that reads as empty text, so a search in it
    // simply finds nothing.
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    static QStringList names(const TippsVergleichen& w)
    {
        QStringList out;
        for (int r = 1; r <= ctl::Named<ui::Grid>(w, "Grid1")->Rows(); ++r)
            out << ctl::Named<ui::Grid>(w, "Grid1")->CellText(r, 1);
        return out;
    }
    // Grid rows count from 1 and the vector from 0, so the tick of row r stands at index r - 1.
    static std::vector<bool> ticks(const TippsVergleichen& w, int col)
    {
        std::vector<bool> out;
        for (int r = 1; r <= ctl::Named<ui::Grid>(w, "Grid1")->Rows(); ++r)
            out.push_back(ctl::Named<ui::Grid>(w, "Grid1")->CellChecked(r, col));
        return out;
    }
};

TEST_F(ResultLines, VTicksEnableTheJoinFromTheSecond)
{
    auto w = open({"a.qxt", "b.qxt", "c.qxt"});
    ui::Grid& g = *ctl::Named<ui::Grid>(*w, "Grid1");
    // The tests address the "[V]" ticks by the fixed column number 23, so a changed column count
    // has to stop here.
    ASSERT_EQ(g.Cols(), 23);
    EXPECT_EQ(ticks(*w, 23), std::vector<bool>(3, false));
    g.ClickCell(1, 23);
    EXPECT_TRUE(g.CellChecked(1, 23));
    // One tick is not enough to join. The button goes on with rows 1 and 3 ticked and off again
    // when row 1 is unticked.
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    g.ClickCell(3, 23);
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    g.ClickCell(1, 23);
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    // "Abwahl" follows the selection on every cell click
    EXPECT_FALSE(ctl::Named<QAction>(*w, "hmnuAbwahl")->isEnabled());
    g.SelectRow(1);
    g.SelectRow(2);
    g.ClickCell(2, 2);
    EXPECT_TRUE(ctl::Named<QAction>(*w, "hmnuAbwahl")->isEnabled());
    // This is a different action from the pop-up entry of similar name, and it stays disabled
    // although lines are selected.
    EXPECT_FALSE(ctl::At<QAction>(*w, "mnuAbwahl", 0)->isEnabled());
    // the "[V]" header unticks every line
    g.ClickCell(2, 23);
    // Rows 2 and 3 are ticked at this point, so the header has two ticks to clear and an enabled
    // button to switch off.
    g.ClickHeader(23);
    EXPECT_EQ(ticks(*w, 23), std::vector<bool>(3, false));
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
}

TEST_F(ResultLines, ATickShowsTheRowsEqualisingAdded)
{
    // The list holds 2000 rows while the result line says "1.000". A "2.000" in column 4 therefore
    // shows that the count came from the list file and not from the result line.
    std::vector<TippSatz> rows(2000, Row({1, 2, 3, 4, 5}));
    struct Case {
        std::string ini;  // "" = none
        bool ticked;
        const char* reihen;
    };
    const Case cases[] = {
        {"[INFO]\r\nDurch Angleich wurden 1.000 Tipps hinzugefügt\r\nDurch Angleich wurden 250 Tipps hinzugefügt\r\n",
         true, "1.250"},
        // the number-distribution tool's key
        {"[PER FUNKTION NACHTRÄGLICH HINZUGEFÜGTE TIPPREIHEN]\r\nWAHLZAHL-SUMMEN ANGLEICHEN=      1.234\r\n", true,
         "1.234"},
        {"", false, "2.000"},
    };
    for (const Case& c : cases) {
        WriteRows(path("L[A].qxt"), rows);
        // The log of the previous case must go, or the case without one would still find a number
        // and be ticked.
        fs::remove(path("L[A].ini"));
        if (!c.ini.empty())
            WriteFile(path("L[A].ini"), c.ini);
        fs::remove(tmp("modal.log"));
        auto w = open({"L[A].qxt", "b.qxt"});
        // The answer has to be queued before the click, because the box opens while the click is
        // being handled. The ticked cases expect no box.
        if (!c.ticked)
            TestResponder::Push("msgbox OK");
        ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(1, 22);
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(1, 22), c.ticked) << c.ini;
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 4), c.reihen) << c.ini;
        EXPECT_EQ(modalLog().find("Keine Angleichung im Tipplisting") != std::string::npos, !c.ticked);
        // a second click gives the full count back
        if (c.ticked) {
            ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(1, 22);
            EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(1, 22));
            EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 4), "2.000");
            // the header ticks every equalised line, the others are passed
            ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(22);
            // "b.qxt" is skipped without a message, unlike a direct click on its "[A]" cell, which
            // is tried at the end.
            EXPECT_EQ(ticks(*w, 22), (std::vector<bool>{true, false}));
        }
    }
    // a list that was not equalised
    auto w = open({"b.qxt"});
    TestResponder::Push("msgbox OK");
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(1, 22);
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(1, 22));
    EXPECT_NE(modalLog().find("Dieser Tipp wurden nicht angeglichen!"), std::string::npos);
    // The refused click leaves the count from the result line as it was.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 4), "1.000");
}

TEST_F(ResultLines, HeaderClicksSortHideAndShow)
{
    auto w = open({"X P2.qxt", "Y P10.qxt", "Z P2.qxt", " "});
    ui::Grid& g = *ctl::Named<ui::Grid>(*w, "Grid1");
    // a sub-total and the full sum below the lines
    g.ClearSelection();
    g.SelectRow(1);
    g.SelectRow(2);
    // The same button gives a sub-total while lines are selected and the full sum when none are,
    // hence the clearing in between.
    ctl::At<QPushButton>(*w, "cmdButton", 5)->click();
    g.ClearSelection();
    ctl::At<QPushButton>(*w, "cmdButton", 5)->click();
    ASSERT_EQ(names(*w), (QStringList{"X P2.qxt", "Y P10.qxt", "Z P2.qxt", " ", "Zwischensumme Block 1",
                                      "SPALTENSUMMEN:"}));
    // sum and blank lines go; the part from the last "P" orders, each line
    // keeps its name
    g.ClickHeader(1);
    // The parts are compared as text: "P10.qxt" comes before "P2.qxt" because "1" sorts before
    // "2". The X and Z lines have equal parts and keep their order.
    EXPECT_EQ(names(*w), (QStringList{"Y P10.qxt", "X P2.qxt", "Z P2.qxt"}));
    // 20 is the wins value of the second line written, so the whole line moved and not just its
    // name.
    EXPECT_EQ(g.CellText(1, 20), "20");
    EXPECT_EQ(g.CurrentRow(), 1);
    // number columns by value, ascending on a column's first click
    g.ClickHeader(20);
    EXPECT_EQ(names(*w), (QStringList{"X P2.qxt", "Y P10.qxt", "Z P2.qxt"}));
    // right clicks: "q13" stays as it is, "U/O" hides, "[V]" shows all but "q13"
    g.ClickHeader(18, Qt::RightButton);
    EXPECT_FALSE(g.ColumnVisible(18));
    g.ClickHeader(5, Qt::RightButton);
    EXPECT_FALSE(g.ColumnVisible(5));
    g.ClickHeader(23, Qt::RightButton);
    EXPECT_TRUE(g.ColumnVisible(5));
    EXPECT_FALSE(g.ColumnVisible(18));

    // a name without "P": the plain sort, alternating from the column's last
    // (ascending) sort
    w = open({"X P2.qxt", "Y P10.qxt", "Z P2.qxt", "a.qxt"});
    // Assigning the new window destroyed the first one, so g must not be used from here on.
    ui::Grid& h = *ctl::Named<ui::Grid>(*w, "Grid1");
    h.ClickHeader(1);
    // A single name without a capital "P" switches the whole grid to sorting by full name. Case is
    // ignored, as "a.qxt" comes before "X P2.qxt".
    EXPECT_EQ(names(*w), (QStringList{"a.qxt", "X P2.qxt", "Y P10.qxt", "Z P2.qxt"}));
    h.ClickHeader(1);
    EXPECT_EQ(names(*w), (QStringList{"Z P2.qxt", "Y P10.qxt", "X P2.qxt", "a.qxt"}));
    // a line without a number comes first
    WriteFile(path("Tippvergleich.txt"), "b.qxt;50;0;1.000;10/20;0;0;0;0;0;0;0;0;0;0;0;5;0;;5\r\n"
                                         "c.qxt;50;0;1.000;10/20;0;0;0;0;0;0;0;0;0;0;0;0;0;;\r\n");
    w->FillResultGrid(path("Tippvergleich.txt"));
    // The last field of "c.qxt" is empty, and it sorts ahead of the 5 of "b.qxt".
    h.ClickHeader(20);
    EXPECT_EQ(names(*w), (QStringList{"c.qxt", "b.qxt"}));
}

TEST_F(ResultLines, SearchHomeAndEnd)
{
    auto w = open({"eins.qxt", "Zwei.qxt", "drei.qxt"});
    ui::Grid& g = *ctl::Named<ui::Grid>(*w, "Grid1");
    // The search ignores case and also matches inside a name, here "Zwei.qxt". A text without a
    // match leaves the current row where it is.
    ui::GridSearchBar::Of(&g)->Field()->setText("WEI");
    EXPECT_EQ(g.CurrentRow(), 2);
    ui::GridSearchBar::Of(&g)->Field()->setText("nichts");
    EXPECT_EQ(g.CurrentRow(), 2);
    key(&g, Qt::Key_End);
    EXPECT_EQ(g.CurrentRow(), 3);
    key(&g, Qt::Key_Home);
    EXPECT_EQ(g.CurrentRow(), 1);
}

TEST_F(ResultLines, SelectMenuTicksTheLinesItChooses)
{
    struct Case {
        int entry;
        int lines;
        std::vector<bool> chosen;
        bool join;
    };
    // Entry 0 takes every second line starting with the second, entry 1 those starting with the
    // first, and entry 2 all. With a single line, entry 0 chooses nothing and the join stays
    // disabled.
    const Case cases[] = {
        {0, 5, {false, true, false, true, false}, true},
        {1, 5, {true, false, true, false, true}, true},
        {2, 3, {true, true, true}, true},
        {0, 1, {false}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> n;
        for (int i = 0; i < c.lines; ++i)
            n.push_back("L" + std::to_string(i) + ".qxt");
        auto w = open(n);
        ASSERT_EQ(w->MenueAuswahl(), 0);
        ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(1, 23);
        ctl::At<QAction>(*w, "mnuSelect", c.entry)->trigger();
        std::vector<bool> selected(static_cast<size_t>(c.lines), false);
        for (int r : ctl::Named<ui::Grid>(*w, "Grid1")->SelectedRows())
            selected[static_cast<size_t>(r - 1)] = true;
        EXPECT_EQ(selected, c.chosen) << c.entry;
        EXPECT_EQ(ticks(*w, 23), c.chosen) << c.entry;
        EXPECT_EQ(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled(), c.join) << c.entry;
        // The stored choice goes from 0 in a new window to -1 once an entry has been carried out.
        EXPECT_EQ(w->MenueAuswahl(), -1);
    }
    auto w = open({"a.qxt"});
    // a right click in the grid opens the menu
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(1, 1, Qt::RightButton);
    EXPECT_TRUE(ctl::Named<QMenu>(*w, "hmnuSelect")->isVisible());
    // The click returned with the menu still open, so it is closed before the window is destroyed.
    ctl::Named<QMenu>(*w, "hmnuSelect")->hide();
}

TEST_F(ResultLines, ShiftWithSelectedLinesHandsThemOver)
{
    auto w = open({"a.qxt", "b.qxt", "c.qxt", "d.qxt"});
    ui::Grid& g = *ctl::Named<ui::Grid>(*w, "Grid1");
    // one line: nothing
    g.ClearSelection();
    g.SelectRow(2);
    key(&g, Qt::Key_Shift);
    EXPECT_TRUE(gTipplistenAuswahl.empty());
    // Rows are added in the order 2, 4, 1, and the list handed over keeps that order: b, d, a,
    // then an empty string as its end. The ticks, read by row, do not show it.
    g.SelectRow(4);
    g.SelectRow(1);
    // Even with the answer "No" the list is filled and the lines are ticked; the answer only
    // concerns the question about changing over.
    TestResponder::Push("msgbox No");
    key(&g, Qt::Key_Shift);
    const std::string folder = ctl::Named<ui::FileList>(*w, "File1")->Path().toStdString();
    EXPECT_EQ(gTipplistenAuswahl,
              (std::vector<std::string>{folder + "/b.qxt", folder + "/d.qxt", folder + "/a.qxt", ""}));
    EXPECT_EQ(ticks(*w, 23), (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    EXPECT_NE(modalLog().find("2er-Verteilung wechseln"), std::string::npos);
    // Ctrl asks again; other keys do not
    TestResponder::Push("msgbox No");
    key(&g, Qt::Key_Control);
    key(&g, Qt::Key_A);
}

TEST_F(ResultLines, TicksStayWithTheirLinesThroughSortsAndTheTakeOver)
{
    auto w = open({"a.qxt", "b.qxt", "c.qxt"});
    ui::Grid& g = *ctl::Named<ui::Grid>(*w, "Grid1");
    g.ClickHeader(20);
    g.ClickHeader(20);  // by wins, descending: c, b, a
    ASSERT_EQ(names(*w), (QStringList{"c.qxt", "b.qxt", "a.qxt"}));
    for (int r = 1; r <= 3; ++r)
        g.ClickCell(r, 23);
    g.ClearSelection();
    // All lines are selected so that taking one out can be seen in the selection as well as in the
    // ticks.
    g.SelectAllRows();
    // the 2-combination listing takes "a.qxt" out
    EXPECT_TRUE(w->UntickList("a.qxt"));
    // A name that is not in the grid is reported as false and changes nothing.
    EXPECT_FALSE(w->UntickList("fehlt.qxt"));
    EXPECT_EQ(ticks(*w, 23), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(g.SelectedRows(), (std::vector<int>{1, 2}));
    g.ClickHeader(1);
    EXPECT_EQ(names(*w), (QStringList{"a.qxt", "b.qxt", "c.qxt"}));
    // The unticked "a.qxt" moved from row 3 to row 1 and took its missing tick along.
    EXPECT_EQ(ticks(*w, 23), (std::vector<bool>{false, true, true}));
    // the pair listing gets the ticked lines' lists
    g.ClearSelection();
    g.SelectRow(3);
    g.SelectRow(1);
    TestResponder::Push("msgbox No");
    key(&g, Qt::Key_Shift);
    const std::string folder = ctl::Named<ui::FileList>(*w, "File1")->Path().toStdString();
    EXPECT_EQ(gTipplistenAuswahl, (std::vector<std::string>{folder + "/c.qxt", folder + "/a.qxt", ""}));
    // Shift adds ticks and clears none: "a.qxt" and "c.qxt" were selected, while "b.qxt" keeps its
    // earlier tick without being handed over.
    EXPECT_EQ(ticks(*w, 23), (std::vector<bool>{true, true, true}));
}

} // namespace

} // namespace test_TippsVergleichen_select_cases
