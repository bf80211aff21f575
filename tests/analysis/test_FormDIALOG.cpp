// The 2-combination listing driven offscreen: the table it shows for the
// lists of gTipplistenAuswahl, marks by hand, the steps with their input
// error and stop, sort, hide, undo, the take-over into a result grid and the
// question on closing.
#include "TestEnv.h"
#include "TipRows.h"
#include "WindowControls.h"

#include "analysis/tiprowcompare/FormDIALOG.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridColors.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_FormDIALOG_cases {
using analysis::FormDIALOG;
using modZweierListing::Farbe;
using platform::modal::TestResponder;

namespace {

// Fixture for the listing. Two pieces of state link it to the comparison window: the global
// selection, which holds the paths of the lists, and the result grid, which the listing reaches
// through the untick callback alone. A test calls choose() and then open(), as the table is built
// on activation.
class PairListing : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gTausenderTrenner = ".";
        folder = home() + "/Tipps";
        fs::create_directories(folder);
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        // the lines of the comparison window: name ... "[V]"
        results.AddColumn("datei", "Dateiname", 2000);
        results.AddColumn("irow", "Reihen", 900);
        // The tick box is column 3, the index used wherever a tick is set or read.
        results.AddColumn("vbox", "[V]", 450, ui::GridColumnType::CheckBox);
        // Several lines have to be selected at once, since the take-over deselects some and leaves
        // others.
        results.SetMultiSelect(true);
    }
    void TearDown() override
    {
        // the tests after these find the event loop turning as the program's start leaves it
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        // The selection is global and would carry its lists into the next test.
        gTipplistenAuswahl.clear();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    // writes the lists, lists them in the result grid ticked and selected,
    // and names them in the selection with its spare entry
    void choose(const std::vector<std::pair<std::string, std::vector<TippSatz>>>& lists)
    {
        // The selection starts anew, but the result grid is only added to. A test that calls this
        // more than once has to clear the rows itself, so that line k stays list k.
        gTipplistenAuswahl.clear();
        // An empty row vector stands for a missing list: it gets a line and a path, but no file is
        // written.
        for (const auto& [name, rows] : lists) {
            if (!rows.empty())
                WriteRows(folder + "/" + name, rows);
            const int r = results.AddItem(QString::fromStdString(name) + "\t1");
            results.SetCellChecked(r, 3, true);
            results.SelectRow(r, true);
            gTipplistenAuswahl.push_back(folder + "/" + name);
        }
        // The blank entry closes the selection and is no list: two lists and this entry still give
        // two list columns.
        gTipplistenAuswahl.emplace_back();
    }
    // Form_Activate builds the table before it returns, so the caller receives a finished listing.
    // A test that has to step in during the build performs these calls itself.
    std::unique_ptr<FormDIALOG> open()
    {
        auto w = std::make_unique<FormDIALOG>(nullptr, untick());
        w->EnsureLoaded();
        w->show();
        w->Form_Activate();
        return w;
    }
    // as the comparison window unticks and deselects the line of a list
    FormDIALOG::Untick untick()
    {
        // Searches by file name and stops at the first match. The return value tells whether a
        // line was found, which is not so for a list without a result line.
        return [this](const QString& name) {
            for (int r = 1; r <= results.Rows(); ++r)
                if (results.CellText(r, 1) == name) {
                    results.SetCellChecked(r, 3, false);
                    results.SelectRow(r, false);
                    return true;
                }
            return false;
        };
    }
    // Gives empty text as long as no dialog has been logged, so comparing with "" proves that no
    // question was asked.
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    static ui::Grid& grid(const FormDIALOG& w) { return *ctl::Named<ui::Grid>(w, "Grid1"); }
    static ui::StatusBar& status(const FormDIALOG& w) { return *ctl::Named<ui::StatusBar>(w, "StatusBar1"); }
    static QPushButton* button(const FormDIALOG& w, int i) { return ctl::At<QPushButton>(w, "cmdButton", i); }
    static ui::MenuButton* search(const FormDIALOG& w)
    {
        return ctl::At<ui::MenuButton>(w, "cmdButton", FormDIALOG::Button::Search);
    }
    // Lists count from 1 here, and list k stands in grid column k + 2, behind the pair and its
    // count.
    static std::vector<Farbe> colours(const FormDIALOG& w)
    {
        std::vector<Farbe> out;
        for (int k = 1; k <= w.Table().Spalten(); ++k)
            out.push_back(w.Table().S(k).farbe);
        return out;
    }
    // Collects a whole column, so that one comparison covers the count of each pair.
    static QStringList column(const FormDIALOG& w, int col)
    {
        QStringList out;
        for (int r = 1; r <= grid(w).Rows(); ++r)
            out << grid(w).CellText(r, col);
        return out;
    }
    std::string folder;
    // Belongs to the fixture and not to the window, so its ticks can still be checked after the
    // listing has closed.
    ui::Grid results;
};

// One row of five numbers holds 5 * 4 / 2 = 10 pairs, the basis of the counts below.
const std::vector<TippSatz> kEins = {Row({1, 2, 3, 4, 5})};

// Two lists that share the numbers 1 to 4 and differ in the fifth, so the table contains pairs
// held by both, by one and by neither.
TEST_F(PairListing, ShowsTheTableOfTheChosenLists)
{
    choose({{"Basis(0001).qxt", kEins}, {"Basis(0002).qxt", {Row({1, 2, 3, 4, 6})}}});
    auto w = open();
    ui::Grid& g = grid(*w);
    ASSERT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.Title(), "2er-Kombinationen der gewählten 2 Tipplisten");
    EXPECT_EQ(g.Column(1).caption, "2er");
    EXPECT_EQ(g.Column(2).caption, "Anz");
    // The caption is the number in brackets from the file name.
    EXPECT_EQ(g.Column(3).caption, "0001");
    EXPECT_EQ(g.Column(4).caption, "0002");
    EXPECT_EQ(g.ColumnWidthTwips(3), 720);
    EXPECT_EQ(g.Column(4).key, "2c");
    // numbers 1..6: 15 pairs, 05.06 held by neither
    ASSERT_EQ(g.Rows(), 15);
    EXPECT_EQ(g.CellText(1, 1), "01.02");
    // Counts are padded to four digits, and both lists hold 01.02.
    EXPECT_EQ(g.CellText(1, 2), "0002");
    // The pairs run in ascending order: 01.02, 01.03, 01.04, then 01.05 in row 4, which the first
    // list alone holds.
    EXPECT_EQ(g.CellText(4, 1), "01.05");
    EXPECT_EQ(g.CellText(4, 3), "1");
    EXPECT_EQ(g.CellText(4, 4), "");
    EXPECT_EQ(g.CellText(15, 2), "0000");
    EXPECT_EQ(g.FooterText(1), "15");
    // Pairs held at least once: 10 + 10, less the 6 pairs of 1 to 4 that both lists have, makes
    // 14.
    EXPECT_EQ(g.FooterText(2), "14");
    // Under a list stands its shortfall against the whole table: 10 - 15 = -5.
    EXPECT_EQ(g.FooterText(3), "-5");
    EXPECT_EQ(status(*w).Text(1), "WZ: 6");
    EXPECT_EQ(status(*w).Text(2), "Soll: 15");
    EXPECT_EQ(status(*w).Text(3), "Ist: 14");
    EXPECT_EQ(status(*w).Text(4), "Fertig");
    EXPECT_EQ(status(*w).Text(5), "2/2 Packs geladen");
    EXPECT_EQ(status(*w).Text(6), "0/2 markiert, Rest = 2");
    EXPECT_EQ(ui::ColumnBackColor(g, 3), QApplication::palette().color(QPalette::Button));
    // Without a mark there is nothing to take over, and the stop button stays hidden while no step
    // runs.
    EXPECT_FALSE(button(*w, 2)->isEnabled());
    EXPECT_TRUE(button(*w, 1)->isHidden());
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtMax")->text(), "1");
}

TEST_F(PairListing, BadRowsAndMissingListsAreNamedOrKeptAsEmptyColumns)
{
    // The second row has the 1 twice and is skipped, leaving the 10 pairs of the first. The other
    // list has no file.
    choose({{"A.qxt", {Row({1, 2, 3, 4, 5}), Row({1, 1, 2, 3, 4})}}, {"fehlt(7).qxt", {}}});
    auto w = open();
    ASSERT_EQ(grid(*w).Cols(), 4);
    // The missing list is captioned by its position, 2, and not by the 7 in its name.
    EXPECT_EQ(grid(*w).Column(4).caption, "0002");
    // It holds none of the 10 pairs, so its shortfall is 0 - 10.
    EXPECT_EQ(grid(*w).FooterText(4), "-10");
    EXPECT_EQ(status(*w).Text(4), QString::fromUtf8("Übergangen: 0001 (1 Reihen)"));
    EXPECT_EQ(status(*w).Text(5), "1/2 Packs geladen");
    EXPECT_EQ(w->Table().S(2).farbe, Farbe::Grau);
}

// Two equal lists, so each of the 10 pairs counts 2 and drops to 1 as soon as either list is
// marked. Hand mark, step 1, hiding and undo are all checked by this change.
TEST_F(PairListing, HandMarksStepsAndUndo)
{
    choose({{"L(1).qxt", kEins}, {"L(2).qxt", kEins}});
    auto w = open();
    ui::Grid& g = grid(*w);
    EXPECT_EQ(column(*w, 2).first(), "0002");
    // a hand mark: light red, its pairs count once, the Ist stays
    g.ClickHeader(4);
    EXPECT_EQ(ui::ColumnBackColor(g, 4), QColor(255, 128, 128));
    EXPECT_EQ(column(*w, 2), QStringList(10, "0001"));
    // The number of pairs held does not fall, because the other list still has all of them.
    EXPECT_EQ(g.FooterText(2), "10");
    EXPECT_EQ(status(*w).Text(6), "1/2 markiert, Rest = 1");
    EXPECT_TRUE(button(*w, 2)->isEnabled());
    EXPECT_TRUE(w->ChangesPending());
    // A second click takes the hand mark away and restores the counts.
    g.ClickHeader(4);
    EXPECT_EQ(column(*w, 2), QStringList(10, "0002"));

    // step 1 takes the right one of two equal lists
    search(*w)->ChooseItem(1);
    // List 2 can go because list 1 holds the same pairs. After that list 1 is the sole holder and
    // has to stay, so a single list is marked.
    EXPECT_EQ(w->Table().S(2).farbe, Farbe::Gruen);
    EXPECT_EQ(ui::ColumnBackColor(g, 4), QColor(0, 255, 0));
    EXPECT_EQ(column(*w, 2), QStringList(10, "0001"));
    EXPECT_EQ(status(*w).Text(4), "Fertig");
    EXPECT_EQ(status(*w).Text(6), "1/2 markiert, Rest = 1");
    EXPECT_TRUE(button(*w, 1)->isHidden());

    // hide the marked columns, then undo: all shown, grey, counted again
    button(*w, 4)->click();
    EXPECT_FALSE(g.ColumnVisible(4));
    EXPECT_EQ(button(*w, 4)->text(), "&Einblenden");
    // Undo asks first: with No the column stays hidden, with Yes everything is reset.
    TestResponder::Push("msgbox No");
    button(*w, 5)->click();
    EXPECT_FALSE(g.ColumnVisible(4));
    TestResponder::Push("msgbox Yes");
    button(*w, 5)->click();
    EXPECT_TRUE(g.ColumnVisible(4));
    // The hide button works as a switch, so undo must reset its state and its text along with the
    // columns.
    EXPECT_FALSE(button(*w, 4)->isChecked());
    EXPECT_EQ(button(*w, 4)->text(), "&Ausblenden");
    EXPECT_EQ(column(*w, 2), QStringList(10, "0002"));
    EXPECT_EQ(status(*w).Text(3), "Ist: 10");

    // a black column ignores clicks (Beste x blackens both lists)
    TestResponder::Push("msgbox No");
    search(*w)->ChooseItem(5);
    ASSERT_EQ(w->Table().S(1).farbe, Farbe::Schwarz);
    g.ClickHeader(3);
    EXPECT_EQ(w->Table().S(1).farbe, Farbe::Schwarz);
}

// Step 2 marks lists until no pair counts more than the given maximum. The third list shares just
// 01.02 with the two equal ones, so this pair alone reaches 3.
TEST_F(PairListing, StepTwoNeedsAMaximumAboveZero)
{
    choose({{"L(1).qxt", kEins}, {"L(2).qxt", kEins}, {"L(3).qxt", {Row({1, 2, 6, 7, 8})}}});
    auto w = open();
    // Zero, empty text and a letter are all refused in the same way: a message and no mark.
    for (const char* text : {"0", "", "x"}) {
        ctl::Named<QLineEdit>(*w, "txtMax")->setText(text);
        TestResponder::Push("msgbox OK");
        search(*w)->ChooseItem(2);
        EXPECT_EQ(w->Table().Markiert(), 0) << text;
    }
    EXPECT_NE(modalLog().find("Schritt 2 funktioniert nur mit Vorgabe eines 2er-Maximums größer 0"),
              std::string::npos);
    EXPECT_NE(modalLog().find("Eingabefehler"), std::string::npos);
    // sorting by "Anz" proposes the highest count less one
    grid(*w).ClickHeader(2);
    EXPECT_EQ(grid(*w).CellText(1, 1), "01.02");
    EXPECT_EQ(grid(*w).CellText(1, 2), "0003");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtMax")->text(), "2");
    search(*w)->ChooseItem(2);
    // With a maximum of 2 just 01.02 is too frequent. Marking the rightmost list brings it down to
    // 2, and the step is done.
    EXPECT_EQ(w->Table().S(3).farbe, Farbe::Rot);
    EXPECT_EQ(status(*w).Text(6), "1/3 markiert, Rest = 2");
    // at the highest count nothing is marked
    search(*w)->ChooseItem(4);  // the red one back
    EXPECT_EQ(w->Table().Markiert(), 0);
    // No pair exceeds 3, so there is nothing to reduce.
    ctl::Named<QLineEdit>(*w, "txtMax")->setText("3");
    search(*w)->ChooseItem(2);
    EXPECT_EQ(w->Table().Markiert(), 0);
}

// Acts from inside a running step. The step calls DoEvents, and the hook set here uses that moment
// to press stop or to close the window.
TEST_F(PairListing, AStopEndsTheStepAndAClosePendingWaitsForIt)
{
    std::vector<std::pair<std::string, std::vector<TippSatz>>> lists;
    // Four equal lists make the step test more than one column, so that it can be stopped after
    // its first success.
    for (int i = 1; i <= 4; ++i)
        lists.push_back({"L(" + std::to_string(i) + ").qxt", kEins});
    choose(lists);
    auto w = open();
    int tested = 0;
    // The counter rises only while the status shows a test, because the second condition is
    // skipped otherwise. Comparing with 2 makes the action happen once.
    SetDoEventsHook([&] {
        if (status(*w).Text(4).startsWith(QString::fromUtf8("Prüfe")) && ++tested == 2) {
            EXPECT_TRUE(w->IsBusy());
            EXPECT_FALSE(button(*w, 0)->isEnabled());
            button(*w, 1)->click();
        }
    });
    search(*w)->ChooseItem(1);
    // The hook refers to local variables of this test and must be gone before they are.
    SetDoEventsHook({});
    // column 4 was marked before the stop, column 3 went back to grey
    EXPECT_EQ(w->Table().S(4).farbe, Farbe::Gruen);
    EXPECT_EQ(w->Table().S(3).farbe, Farbe::Grau);
    EXPECT_FALSE(w->IsBusy());
    EXPECT_TRUE(button(*w, 0)->isEnabled());
    // One of four equal lists is marked, so each pair counts 3.
    EXPECT_EQ(grid(*w).CellText(1, 2), "0003");

    // closing while a step runs stops it first; the window closes after it
    tested = 0;
    SetDoEventsHook([&] {
        if (status(*w).Text(4).startsWith(QString::fromUtf8("Prüfe")) && ++tested == 2) {
            // A close during the step is refused for the moment: the window remains visible and
            // the step is told to end.
            w->close();
            EXPECT_TRUE(w->isVisible());
        }
    });
    search(*w)->ChooseItem(1);
    SetDoEventsHook({});
    // The step has returned, but the postponed close needs the event loop. The answer is therefore
    // queued before processEvents(), within which the question comes up.
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(status(*w).Text(6), "");
    TestResponder::Push("msgbox No");  // the changes are not taken over
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_NE(modalLog().find("Übernahme vor SChließen?"), std::string::npos);
}

// The close arrives while activation is still filling the table. The build must run to its end,
// and the window goes away afterwards.
TEST_F(PairListing, AClosingWhileTheTableIsBuiltClosesAfterIt)
{
    choose({{"A.qxt", kEins}, {"B.qxt", kEins}});
    // Not through open(), since the hook has to be in place between showing and activating.
    auto w = std::make_unique<FormDIALOG>(nullptr, untick());
    w->EnsureLoaded();
    w->show();
    bool asked = false;
    SetDoEventsHook([&] {
        // The flag limits the close to the first call, as the hook may run several times with this
        // status. It also proves below that the moment occurred.
        if (!asked && status(*w).Text(4).startsWith("Erzeuge Tabelle")) {
            asked = true;
            w->close();
            EXPECT_TRUE(w->isVisible());
        }
    });
    w->Form_Activate();
    SetDoEventsHook({});
    ASSERT_TRUE(asked);
    EXPECT_EQ(grid(*w).Cols(), 4);  // the table was built in full
    QApplication::processEvents();
    // Nothing is marked, so the window closes without a question and no answer is queued.
    EXPECT_FALSE(w->isVisible());
}

// Plays the same marks three times and gives a different answer each time. Lists of a colour not
// kept lose their tick, their selection and their path.
TEST_F(PairListing, TakeOverUnticksTheListsOfTheColoursNotKept)
{
    struct Case {
        const char* answer;  // Yes "&grau", No "&schwarz", Cancel "&beide"
        std::vector<int> kept;  // result lines still ticked and selected
    };
    // column 1 black, 2 grey, 3 green, 4 missing (its colour decides nothing)
    for (const Case& c : {Case{"msgbox Yes", {2, 4}}, Case{"msgbox No", {1, 4}}, Case{"msgbox Cancel", {1, 2, 4}}}) {
        // Lines of the previous round would shift the numbering, and line k must be list k.
        results.ClearRows();
        choose({{"A(1).qxt", kEins}, {"B(2).qxt", {Row({6, 7, 8, 9, 10})}}, {"C(3).qxt", kEins}, {"D(4).qxt", {}}});
        // the missing list is no result line: nothing to untick for it
        results.RemoveRow(4);
        auto w = open();
        // step 1 greens C and the empty D; D back to grey and B out of the
        // way while Beste x blackens A and D; then B grey again
        search(*w)->ChooseItem(1);
        // Header 6 is list 4 and header 4 is list 2, as two columns stand before the lists.
        grid(*w).ClickHeader(6);
        grid(*w).ClickHeader(4);
        TestResponder::Push("msgbox No");
        search(*w)->ChooseItem(5);
        grid(*w).ClickHeader(4);
        // The checks below depend on exactly these four colours, so a different result ends the
        // test here.
        ASSERT_EQ(colours(*w), (std::vector<Farbe>{Farbe::Schwarz, Farbe::Grau, Farbe::Gruen, Farbe::Schwarz}));
        TestResponder::Push(c.answer);
        button(*w, 2)->click();
        EXPECT_NE(modalLog().find("Welche Spaltenfarben möchten Sie übernehmen?"), std::string::npos);
        // The take-over settles the changes, so closing afterwards asks nothing.
        EXPECT_FALSE(w->ChangesPending());
        EXPECT_FALSE(button(*w, 2)->isEnabled());
        for (int k = 1; k <= 4; ++k) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), k) != c.kept.end();
            // A dropped list has its path blanked but not erased, so the remaining entries keep
            // their positions.
            EXPECT_EQ(gTipplistenAuswahl[static_cast<size_t>(k - 1)].empty(), !kept) << c.answer << " " << k;
            // The fourth list has no result line to look at.
            if (k <= 3) {
                const std::vector<int> selected = results.SelectedRows();
                EXPECT_EQ(results.CellChecked(k, 3), kept) << c.answer << " " << k;
                EXPECT_EQ(std::find(selected.begin(), selected.end(), k) != selected.end(), kept)
                    << c.answer << " " << k;
            }
        }
        EXPECT_TRUE(gTipplistenAuswahl.back().empty());
    }
}

// Closes once without and once with a mark. The first window is destroyed at the end of its block,
// before the second one opens on the same lists.
TEST_F(PairListing, ClosingWithChangesAsksToTakeThemOver)
{
    choose({{"A(1).qxt", kEins}, {"B(2).qxt", kEins}});
    {
        auto w = open();
        w->close();  // nothing pending: no question
    }
    EXPECT_EQ(modalLog(), "");
    auto w = open();
    grid(*w).ClickHeader(3);
    // Two questions follow each other, first whether to take over, then which colours. The answers
    // are used in the order in which they were queued.
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox Yes");  // "&grau": the red list leaves
    w->close();
    EXPECT_NE(modalLog().find("Übernahme vor SChließen?"), std::string::npos);
    // Both answers are used up, so both questions were really asked.
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_TRUE(gTipplistenAuswahl[0].empty());
    EXPECT_FALSE(results.CellChecked(1, 3));
    EXPECT_TRUE(results.CellChecked(2, 3));
}

TEST_F(PairListing, NoListsLeaveTheTableEmpty)
{
    // Just the spare entry: no list, and therefore not even the columns for pair and count.
    gTipplistenAuswahl = {""};
    auto w = open();
    EXPECT_EQ(grid(*w).Cols(), 0);
    EXPECT_EQ(grid(*w).Rows(), 0);
    // No answer is queued for this search, as it ends without marking anything.
    search(*w)->ChooseItem(5);  // nothing to search
    EXPECT_FALSE(w->ChangesPending());
}

TEST_F(PairListing, BestXMarksBlackAndEnablesTheTakeOver)
{
    // A lies wholly within B. In twos the lists hold 20 different pairs (A and B), 20 (A and C) or
    // 30 (B and C), so the search settles on B and C, in columns 4 and 5.
    choose({{"A(1).qxt", kEins}, {"B(2).qxt", {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10})}},
            {"C(3).qxt", {Row({11, 12, 13, 14, 15})}}});
    auto w = open();
    TestResponder::Push("msgbox No");
    search(*w)->ChooseItem(5);
    EXPECT_NE(modalLog().find("Die höchste Anzahl = 0030"), std::string::npos) << modalLog();
    EXPECT_EQ(ui::ColumnBackColor(grid(*w), 4), QColor(0, 0, 0));
    // The writing turns white, as dark text could not be read on black.
    EXPECT_EQ(ui::ColumnForeColor(grid(*w), 4), QColor(255, 255, 255));
    EXPECT_EQ(ui::ColumnBackColor(grid(*w), 5), QColor(0, 0, 0));
    EXPECT_EQ(status(*w).Text(6), "2/3 markiert, Rest = 1");
    EXPECT_TRUE(button(*w, 2)->isEnabled());
    EXPECT_TRUE(w->ChangesPending());
    // The black marks are pending changes, so closing asks, and this answer declines the
    // take-over.
    TestResponder::Push("msgbox No");
    w->close();
}

} // namespace

} // namespace test_FormDIALOG_cases
