// The draw history window driven offscreen over the 101 real draws: the
// opening, the period boxes, the period in years, the function keys, the
// searches, the marking buttons, the pair table and what it keeps.
#include "DrawHistoryFixture.h"
#include "WindowControls.h"
#include "KeyDrive.h"

#include "analysis/Ziehungsverlauf.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <map>

using namespace testenv;
namespace test_Ziehungsverlauf_cases {
using analysis::Ziehungsverlauf;
using platform::modal::TestResponder;

namespace {

// Runs on the fixture's draws and needs a history whose ranking is not stored yet. The first
// opening must compute and store it, the second must leave a stored one alone.
TEST_F(DrawHistoryWindow, OpeningListsTheWholeHistoryAndStoresTheQuotaRanking)
{
    auto w = open();
    EXPECT_EQ(w->Spiel(), "Eurojackpot");
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 101);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Cols(), 44);
    EXPECT_EQ(w->Saetze(), 101);
    // The period counts draws from 1, while the two period boxes count their entries from 0. Entry
    // 0 is therefore draw 1 and entry 100 is draw 101.
    EXPECT_EQ(w->Zeitraum().von, 1);
    EXPECT_EQ(w->Zeitraum().bis, 101);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 101);
    // Row 1 holds the oldest draw and row 101 the latest, so grid row and draw number agree. The
    // other tests rely on this when they look up a row by its draw number.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 4), "09.10.2020");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, 4), "17.06.2022");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Column(5).headerBack, QColor(255, 255, 0));
    EXPECT_NE(ctl::Named<ui::Grid>(*w, "Grid1")->Column(6).headerBack, QColor(255, 255, 0));
    // the draw number right, week and date left, from the numbers on centred
    const std::pair<int, Qt::Alignment> ausrichtung[] = {{2, Qt::AlignRight | Qt::AlignVCenter},
                                                         {4, Qt::AlignLeft | Qt::AlignVCenter},
                                                         {5, Qt::AlignLeft | Qt::AlignVCenter},
                                                         {6, Qt::AlignHCenter | Qt::AlignVCenter},
                                                         {44, Qt::AlignHCenter | Qt::AlignVCenter}};
    // The table samples both ends of the centred block, columns 6 and 44, and the columns before
    // it that are aligned otherwise. The column number is printed on failure because the
    // comparison itself only yields true or false.
    for (const auto& [c, a] : ausrichtung)
        EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid1")->Column(c).align == a) << c;
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Title(), "Eurojackpot - Ziehungsverlauf F.41/2020  - F.24/2022   in Ziehungsfolge ");
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid2")->isVisibleTo(w.get()));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Title(), "Eurojackpot-Auszug") << "the game is named from the first set-up on";
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(1), "Funktionstasten = [D] [F] [S]");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Width(1), 2700);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "101");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->ToolTip(5), "Anzahl analysierter Ziehungen");
    for (int i = 0; i <= 7; ++i)
        EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", static_cast<size_t>(i))->isEnabled()) << i;
    // The expected text comes from the same ranking function, run over the fixture's draws. This
    // checks that the opening stores the result under the game's name, not how the ranking itself
    // is worked out.
    EXPECT_EQ(platform::profile::GetString("QUOTEN_RANKING", "Eurojackpot", "", gHauptIni),
              ziehungsverlauf::QuotaRanking(draws));

    // 101 records and a stored ranking: it stays
    platform::profile::WriteString("QUOTEN_RANKING", "Eurojackpot", "01;02", gHauptIni);
    // The old window must be gone before the next one is built. Assigning alone would construct
    // the second window first and have both alive over the same ini files. The short value written
    // above differs from a computed ranking, so an overwrite would show.
    w.reset();
    w = open();
    EXPECT_EQ(platform::profile::GetString("QUOTEN_RANKING", "Eurojackpot", "", gHauptIni), "01;02");
}

// Ticking a box only changes the title and empties the list. The columns follow when the analysis
// item of button 2 is run, so the checks before and after that call look at two different states.
TEST_F(DrawHistoryWindow, QuotasAndSortedNumbersTakeEffectAtTheNextAnalysis)
{
    auto w = open();
    ctl::Named<QCheckBox>(*w, "chkQuoten")->setChecked(true);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 0) << "a change empties the list";
    // Buttons 3 to 7 go dead with the emptied list, while button 2 stays usable because it is the
    // way to fill the list again.
    for (int i : {3, 4, 5, 6, 7})
        EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", static_cast<size_t>(i))->isEnabled()) << i;
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    ctl::Named<QCheckBox>(*w, "chkSort")->setChecked(true);
    // The title already names both choices here, although no row has been listed under them yet.
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid1")->Title().endsWith("  in Reihenfolge  incl. Quoten "));
    // Item 2 of button 2 runs the analysis with both boxes ticked. The grid grows from 44 to 57
    // columns: 45 opens the added block with a yellow header, and the quota of class 1 stands in
    // 46.
    w->ButtonMenuItemClick(2, 2);
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Cols(), 57);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Column(45).headerBack, QColor(255, 255, 0));
    // draw 3: 17 21 23 37 45 in both orders
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(3, 6), "17");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(3, 46), "340,50") << "made-up quota of class 1 in draw 3";
}

// Without draws, each entry point has to show the same message and stop before it touches a grid
// or a file. The answers are queued one by one, each just ahead of the call that opens its box.
TEST_F(DrawHistoryWindow, EmptyHistorySaysSoAndStartsNoRun)
{
    // Opening with trunc empties the file, and the temporary stream closes it again at the end of
    // the statement. Both files have to be empty before the window opens, and the box's answer has
    // to be queued by then too.
    std::ofstream(gZiehungsDatei, std::ios::binary | std::ios::trunc);
    std::ofstream(home() + "/QXZQ2.TXT", std::ios::binary | std::ios::trunc);
    const std::string meldung = "Ziehungsverlauf\tEs sind keine Ziehungen vorhanden.";
    TestResponder::Push("msgbox OK");
    auto w = open();
    auto log = platform::SplitLines(modalLog());
    // One box writes one line to the log, so the number of lines is the number of boxes. The
    // assertion also protects the access to the first entry below.
    ASSERT_EQ(log.size(), 1u) << modalLog();
    EXPECT_NE(log[0].find(meldung), std::string::npos) << log[0];
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Title(), "Eurojackpot - Ziehungsverlauf - keine Ziehungen vorhanden");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "Es sind keine Ziehungen vorhanden.");
    for (int i = 2; i <= 7; ++i)
        EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", static_cast<size_t>(i))->isEnabled()) << i;
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 0)->isEnabled()) << "the window can still be closed";
    EXPECT_FALSE(ctl::Named<QComboBox>(*w, "cmbVON")->isEnabled());
    EXPECT_FALSE(ctl::Named<QComboBox>(*w, "cmbBis")->isEnabled());

    // every run a caller may still start (analysis, pair table, reports,
    // summary, exports, the period check) says the same and writes nothing
    const std::pair<int, int> runs[] = {{2, 2}, {2, 1}, {5, 1}, {5, 2}, {5, 3}, {6, 1}, {6, 2}};
    // The items are called on the window directly, although their buttons are disabled. Each run
    // must therefore check for an empty history itself and cannot lean on the button state.
    for (const auto& [button, item] : runs) {
        SCOPED_TRACE(std::to_string(button) + "." + std::to_string(item));
        TestResponder::Push("msgbox OK");
        w->ButtonMenuItemClick(button, item);
        log = platform::SplitLines(modalLog());
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.back().find(meldung), std::string::npos) << log.back();
        // A run that ends early must not switch the analysis button on again as a finished one
        // would.
        EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    }
    TestResponder::Push("msgbox OK");
    EXPECT_FALSE(w->CheckPeriod());
    log = platform::SplitLines(modalLog());
    // One box from the opening, seven from the runs and one from the period check make nine lines.
    // A run that reported twice or stayed silent would break the sum.
    ASSERT_EQ(log.size(), 2u + std::size(runs)) << modalLog();
    EXPECT_NE(log.back().find(meldung), std::string::npos) << "not an inverted period: " << log.back();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_FALSE(std::filesystem::exists(home() + "/REPORT")) << "no empty report";
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Rows(), 0);
}

// Covers the period check first, then codes typed into the boxes. A code is week and year in four
// digits, so 1322 means week 13 of 2022.
TEST_F(DrawHistoryWindow, PeriodBoxesCheckAndCompleteTypedCodes)
{
    auto w = open();
    // an empty period (first = last + 1) is reported like an inverted one
    TestResponder::Push("msgbox OK");
    TestResponder::Push("msgbox OK");
    // Entry 50 is draw 51 and entry 48 is draw 49, an inverted period. With the end at entry 49
    // the count is 50 - 51 + 1 = 0, still refused. At entry 50 both ends are draw 51 and the
    // period of one draw is accepted.
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(50);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(48);
    EXPECT_FALSE(w->CheckPeriod());
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(49);
    EXPECT_FALSE(w->CheckPeriod());
    EXPECT_EQ(w->Zeitraum().anzahl, 0);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(50);
    EXPECT_TRUE(w->CheckPeriod());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    const auto log = platform::SplitLines(modalLog());
    // Two answers were queued and two boxes logged, one for the inverted and one for the empty
    // period. The accepted period must add none.
    ASSERT_EQ(log.size(), 2u) << modalLog();
    EXPECT_NE(log[0].find("Eingabefehler\tDie Von-Ziehung des Auswahlzeitraumes ist jünger als die Bis-Ziehung"),
              std::string::npos);

    // a period change sets the extract up empty
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 0);

    // the week 13/2022 holds a Tuesday and a Friday draw
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(100);
    // The end box was moved to the last draw first, so that the start typed here lies before it.
    // Clearing the text keeps the typed digits from joining the code already shown.
    ctl::Named<QComboBox>(*w, "cmbVON")->setEditText("");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), "1322");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText().trimmed(), "F.13/2022") << "a week without its letter: the Friday draw";
    ctl::Named<QComboBox>(*w, "cmbBis")->setEditText("");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbBis"), "1322");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->currentText().trimmed(), "F.13/2022");
    // Both boxes now stand on the same Friday draw, and a period counts both its ends, so one draw
    // remains.
    EXPECT_EQ(w->Zeitraum().anzahl, 1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Title(), "Eurojackpot - Ziehungsverlauf F.13/2022  - F.13/2022   in Ziehungsfolge ");
    // no such draw: the end box takes the last draw, and a box says so
    ctl::Named<QComboBox>(*w, "cmbBis")->setEditText("");
    // The box comes up while the code is being typed, so its answer has to be queued before the
    // typing starts. The year 99 is read as 2099, and the end box falls back to the latest draw,
    // number 101.
    TestResponder::Push("msgbox OK");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbBis"), "5399");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->currentText().trimmed(), "F.24/2022");
    EXPECT_EQ(w->Zeitraum().bis, 101);
    EXPECT_NE(modalLog().find("Zur Eingabe 5399 gibt es keine Ziehung F.53/2099.\\nDas Feld zeigt stattdessen F.24/2022."),
              std::string::npos)
        << modalLog();

    // a blank is no part of a code
    const size_t before = platform::SplitLines(modalLog()).size();
    TestResponder::Push("msgbox OK");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), " ");
    const auto after = platform::SplitLines(modalLog());
    // Exactly one more line than before means the blank opened a single box. The start box then
    // still shows the draw it had, not an empty field.
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_NE(after.back().find("Info zur Eingabe der Ziehung"), std::string::npos);
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText().trimmed(), "F.13/2022");
}

// The cases agree with 52 draws to a year, both ends counted: start entry = end entry - 52 * years
// + 1, but not below 0. End 60 with one year gives 60 - 52 + 1 = 9, and end 100 gives 49. End 50
// gives -1 and becomes 0, the closest case beyond the first draw.
TEST_F(DrawHistoryWindow, PeriodInYearsEndsAtTheLastDrawAndNeverStartsBeforeTheFirst)
{
    auto w = open();
    struct Case {
        int bis, jahre, von;
    } cases[] = {{60, 1, 9}, {50, 1, 0}, {40, 1, 0}, {60, 2, 0}, {100, 1, 49}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bis);
        // Going back to the first draw before the end is set keeps the start of the case before
        // from lying behind the new end or passing for this case's result.
        ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(0);
        ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(c.bis);
        ctl::Named<QLineEdit>(*w, "txtZeitraumInJahren")->setText(QString::number(c.jahre));
        // A left press on the frame applies the number of years. The event is built by hand and
        // sent straight to the frame, so no real pointer or visible window is needed.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(ctl::Named<ui::Frame>(*w, "sevFrame2"), &press);
        EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentIndex(), c.von);
    }
    // another button shows the box; Enter applies it and hides it
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(ctl::Named<ui::Frame>(*w, "sevFrame2"), &right);
    EXPECT_TRUE(ctl::Named<QLineEdit>(*w, "txtZeitraumInJahren")->isVisibleTo(w.get()));
    // End entry 80 with one year gives start entry 80 - 52 + 1 = 29, which is draw 30 in the
    // period's own count.
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(80);
    ctl::Named<QLineEdit>(*w, "txtZeitraumInJahren")->setText("1");
    key(ctl::Named<QLineEdit>(*w, "txtZeitraumInJahren"), Qt::Key_Return);
    EXPECT_FALSE(ctl::Named<QLineEdit>(*w, "txtZeitraumInJahren")->isVisibleTo(w.get()));
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentIndex(), 29);
    EXPECT_EQ(w->Zeitraum().von, 30) << "the analysis button took the new period";
}

// The panels exclude one another: a key that would open a second one is ignored until the first is
// closed by its own button. The steps build on each other, so a panel left open here would block
// the keys that follow.
TEST_F(DrawHistoryWindow, FunctionKeysOpenOnePanelAtATime)
{
    auto w = open();
    QWidget* view = ctl::Named<ui::Grid>(*w, "Grid1")->View();
    // The status bar shows the keys as capitals, but the window reacts to the lower-case letters.
    keys(view, "D");
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "Picture2")->isVisibleTo(w.get())) << "upper case does nothing";
    keys(view, "f");
    EXPECT_TRUE(ctl::Named<QWidget>(*w, "picSuche")->isVisibleTo(w.get()));
    keys(view, "d");
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "Picture2")->isVisibleTo(w.get())) << "another panel is open";
    // Closes the search panel. Only then does the same key "d" that was ignored a moment ago open
    // its panel.
    ctl::At<QPushButton>(*w, "Command2", 0)->click();
    keys(view, "d");
    EXPECT_TRUE(ctl::Named<QWidget>(*w, "Picture2")->isVisibleTo(w.get()));
    ctl::At<QPushButton>(*w, "Command1", 4)->click();
    keys(view, "i");
    EXPECT_TRUE(ctl::Named<QWidget>(*w, "picSpeedmarker")->isVisibleTo(w.get()));
    ctl::At<QPushButton>(*w, "Command1", 1)->click();
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "picSpeedmarker")->isVisibleTo(w.get()));
    // The keys work from the extract grid as well, and "s" opens the same panel that "i" opened
    // from the main grid.
    keys(ctl::Named<ui::Grid>(*w, "Grid2")->View(), "s");
    EXPECT_TRUE(ctl::Named<QWidget>(*w, "picSpeedmarker")->isVisibleTo(w.get()));

    // The marker panel is still open here. Home and End must move through the grid's rows all the
    // same.
    key(view, Qt::Key_Home);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 1);
    key(view, Qt::Key_End);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 101);
}

// The expected rows are worked out from the draws themselves and then compared in order, latest
// draw first, as the extract lists them.
TEST_F(DrawHistoryWindow, DateSearchTakesEveryDrawOfAnyTickedCriterion)
{
    auto w = open();
    std::vector<int> expected;
    for (int n = 101; n >= 1; --n) {
        // Draw numbers start at 1 and the vector at 0, hence n - 1. The date text has the form
        // 17.06.2022, so the day sits at position 0 and the month at position 3.
        const std::string d = draws[static_cast<size_t>(n - 1)].DatumText();
        if (d.substr(0, 2) == "13" || d.substr(3, 2) == "05")
            expected.push_back(n);
    }
    // Guards against a search that would match next to nothing and so prove little.
    ASSERT_GT(expected.size(), 3u);
    ctl::At<QCheckBox>(*w, "sevCheck3", 0)->setChecked(true);
    ctl::At<QLineEdit>(*w, "txtDatePart", 0)->setText("13");
    ctl::At<QCheckBox>(*w, "sevCheck3", 1)->setChecked(true);
    // The month is entered as a single digit, yet must find the dates written with "05".
    ctl::At<QLineEdit>(*w, "txtDatePart", 1)->setText("5");
    ctl::At<QPushButton>(*w, "Command1", 5)->click();
    EXPECT_EQ(extractRows(*w), expected);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Datum-Suche beendet");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(),
              std::to_string(expected.size()) + " wurden in die rechte Auszugstabelle übertragen.");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->FooterText(2).toStdString(), std::to_string(expected.size()));

    // the following draw too: consecutive hits put a row in twice
    w->SetupExtractGrid();
    // The 13 stays in the day's field while its box is unticked. A field without its tick must not
    // count, so only the month decides now.
    ctl::At<QCheckBox>(*w, "sevCheck3", 0)->setChecked(false);
    ctl::At<QCheckBox>(*w, "sevCheck2", 2)->setChecked(true);
    ctl::At<QPushButton>(*w, "Command1", 5)->click();
    std::vector<int> rows = extractRows(*w);
    std::vector<int> inMay;
    for (int n = 101; n >= 1; --n)
        if (draws[static_cast<size_t>(n - 1)].DatumText().substr(3, 2) == "05") {
            // The draw after a hit goes in ahead of it, since the list runs from late to early.
            // The last draw has no successor. For neighbouring hits 30 and 31 the rows are 32, 31,
            // 31, 30, and draw 31 stands there twice.
            if (n < 101)
                inMay.push_back(n + 1);
            inMay.push_back(n);
        }
    EXPECT_EQ(rows, inMay);
    EXPECT_NE(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "a row taken twice";

    // a value beyond the box's range becomes its end
    ctl::At<QLineEdit>(*w, "txtDatePart", 1)->setText("14");
    // There is no month 14, so the field corrects itself to 12 as soon as the text is set, without
    // a search being started.
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtDatePart", 1)->text(), "12");
}

// In contrast to the date search, these searches list their hits from the oldest draw to the
// latest, so the expected rows are collected upwards.
TEST_F(DrawHistoryWindow, NumberSearchesFillTheExtract)
{
    auto w = open();
    // any position: 7 and 55 -> every draw holding 7
    std::vector<int> mit7;
    // No number occurs twice in one draw, so a draw is taken once at most. Only the five main
    // numbers are searched, as fields 0 to 4 belong to them and fields 5 and 6 to the Euro
    // numbers.
    for (int n = 1; n <= 101; ++n)
        for (uint8_t z : draws[static_cast<size_t>(n - 1)].Zahlen)
            if (z == 7)
                mit7.push_back(n);
    ctl::At<QLineEdit>(*w, "txtSeekNumber", 0)->setText("7");
    // No draw of 5 out of 50 holds a 55. If the search wanted all its numbers at once the extract
    // would be empty, so finding the draws with 7 shows that one match is enough.
    ctl::At<QLineEdit>(*w, "txtSeekNumber", 1)->setText("55");
    ctl::At<QPushButton>(*w, "Command2", 1)->click();
    EXPECT_EQ(extractRows(*w), mit7);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Title(), "gesuchte Zahlen: 07 55 -- -- -- / -- --");

    // all fields empty: nothing changes, not even the extract
    ctl::At<QPushButton>(*w, "Command2", 2)->click();
    // The button before this one emptied the fields, so this search has nothing to look for and
    // must leave the earlier hits standing.
    ctl::At<QPushButton>(*w, "Command2", 1)->click();
    EXPECT_EQ(extractRows(*w), mit7);

    // positional: first Euro number 3, the cells turn purple
    ctl::Named<QCheckBox>(*w, "sevCheck1")->setChecked(true);
    ctl::At<QLineEdit>(*w, "txtSeekNumber", 5)->setText("3");
    ctl::At<QPushButton>(*w, "Command2", 1)->click();
    std::vector<int> euro3;
    for (int n = 1; n <= 101; ++n)
        if (draws[static_cast<size_t>(n - 1)].Eurozahlen[0] == 3)
            euro3.push_back(n);
    // The first hit is used as a row number below, so an empty list has to end the test here.
    ASSERT_FALSE(euro3.empty());
    EXPECT_EQ(extractRows(*w), euro3);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Title(), "gesuchte Zahlen: -- -- -- -- -- / 03 --");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Cell(euro3[0], 12).back, QColor(192, 0, 192));
    // A colour that is not valid means the cell has none of its own. Only the searched position is
    // marked, not the Euro number beside it.
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid1")->Cell(euro3[0], 13).back.isValid());
}

// The allowed range depends on the position: at a Euro number 13 is too high and locks the marking
// button, while 11 is accepted.
TEST_F(DrawHistoryWindow, SpeedMarkerFollowsItsPositionAndNumber)
{
    auto w = open();
    ctl::Named<QComboBox>(*w, "txtPos")->setCurrentIndex(5);   // €1
    ctl::Named<QLineEdit>(*w, "txtZahl")->setText("13");
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "Command1", 0)->isEnabled());
    ctl::Named<QLineEdit>(*w, "txtZahl")->setText("11");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "Command1", 0)->isEnabled());
    // The first Backspace leaves "1", the second empties the field. By then the position has moved
    // on from €1 to €2, which the search below relies on, as it does not choose a position itself.
    key(ctl::Named<QLineEdit>(*w, "txtZahl"), Qt::Key_Backspace);
    key(ctl::Named<QLineEdit>(*w, "txtZahl"), Qt::Key_Backspace);
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtZahl")->text(), "");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "txtPos")->currentText(), QString::fromUtf8("€2"));

    // 3 at €2 takes the draws whose second Euro number is 3, latest first
    ctl::Named<QLineEdit>(*w, "txtZahl")->setText("3");
    std::vector<int> expected;
    for (int n = 101; n >= 1; --n)
        if (draws[static_cast<size_t>(n - 1)].Eurozahlen[1] == 3)
            expected.push_back(n);
    ctl::At<QPushButton>(*w, "Command1", 0)->click();
    EXPECT_EQ(extractRows(*w), expected);
}

// The twins are marked first so that there is blue to be cleared. Had the repeats been marked on
// plain cells, a forgotten reset would go unnoticed.
TEST_F(DrawHistoryWindow, MarkingButtonsRestartFromPlainCellsAndCount)
{
    auto w = open();
    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
    ASSERT_TRUE(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).endsWith(" Zwillinge markiert"));
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    const QString text = ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4);
    ASSERT_TRUE(text.endsWith(" Wiederholungen markiert")) << text.toStdString();
    // no blue is left from the twins, the repeats are red on white
    int rot = 0;
    // Walks through the five main numbers of all 101 draws, columns 6 to 10.
    for (int r = 1; r <= 101; ++r)
        for (int c = 6; c <= 10; ++c) {
            const auto cell = ctl::Named<ui::Grid>(*w, "Grid1")->Cell(r, c);
            EXPECT_NE(cell.back, QColor(0, 0, 255));
            // The comparison adds 1 for a cell that is white on red and 0 otherwise. The sum must
            // equal the number in the status text, so the message and the marks cannot drift
            // apart.
            rot += cell.back == QColor(255, 0, 0) && cell.fore == QColor(255, 255, 255);
        }
    EXPECT_EQ(QString::number(rot) + " Wiederholungen markiert", text);
    ctl::At<QPushButton>(*w, "cmdButton", 7)->click();
    EXPECT_TRUE(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).endsWith(" Zahlenpaare mit der Summe 51 markiert"));
}

// Two Euro numbers out of 12 give 12 * 11 / 2 = 66 pairs, one row each, whether drawn or not. The
// pair and its count stand in the two row header columns, with the totals 66 pairs and 101 draws
// in their footers.
TEST_F(DrawHistoryWindow, PairTableTakesTheExtractsPlace)
{
    auto w = open();
    w->ButtonMenuItemClick(2, 1);
    ASSERT_TRUE(ctl::Named<ui::Grid>(*w, "Grid3")->isVisibleTo(w.get()));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Rows(), 66);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderCols(), 2);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderCaption(1), QString::fromUtf8("€1.€2"));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderFooter(1), "66");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderFooter(2), "101");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Title(), QString::fromUtf8("€Zahlen-Analyse F.41/2020-F.24/2022"));
    // draw 101 holds its pair last
    const auto& z = draws.back();
    // Gives the pair's row in the unsorted table, so it must be used before the clicks below
    // reorder the rows.
    const int p = ziehungsverlauf::PaarIndex(z.Eurozahlen[0], z.Eurozahlen[1], 12);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(p, 1), "0000");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(p, 2), "0001");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(p, 3), "0101. 24/2022. 17.06.2022");

    // a click on the caption "Anz." sorts by the count, highest first; one on
    // "€1.€2" by the pair again; the other cells move with their row
    w->show();
    // The row header columns are a table view of their own inside the grid, found by its object
    // name. A click on their captions has to go to that view's header.
    auto* heads = ctl::Named<ui::Grid>(*w, "Grid3")->findChild<QTableView*>("GridRowHeader");
    ASSERT_NE(heads, nullptr);
    // Clicks the middle of a caption, in the coordinates of the header's viewport. Qt reports a
    // section click only when the release follows the press, so both are sent, and on the release
    // no button is held any more.
    auto clickCaption = [&](int section) {
        QHeaderView* h = heads->horizontalHeader();
        const QPointF at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, h->viewport()->mapToGlobal(at), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(h->viewport(), &e);
        }
    };
    // Remembers the text of column 3 for each pair before sorting. Keyed by the pair and not by
    // the row, it can tell afterwards whether a row's cells moved along with its header.
    std::map<QString, QString> lastOf;
    for (int r = 1; r <= 66; ++r)
        lastOf[ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderText(r, 1)] = ctl::Named<ui::Grid>(*w, "Grid3")->CellText(r, 3);
    // Header sections count from 0 and the grid's columns from 1, so section 1 is the count in row
    // header column 2.
    clickCaption(1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->SortDescription(), "Anz. DESC");
    // Comparing each row with the one above it allows equal counts, and toInt compares them as
    // numbers, not as text.
    for (int r = 2; r <= 66; ++r)
        EXPECT_GE(ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderText(r - 1, 2).toInt(), ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderText(r, 2).toInt()) << r;
    EXPECT_NE(ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderText(1, 1), "01.02");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CurrentRow(), 1);
    for (int r = 1; r <= 66; ++r)
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(r, 3), lastOf[ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderText(r, 1)]) << r;
    clickCaption(0);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->SortDescription(), QString::fromUtf8("€1.€2 ASC"));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderText(1, 1), "01.02");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->RowHeaderText(66, 1), "11.12");
}

// Closing stores the values, and a second window over the same ini files must bring them back. The
// period is the exception and starts over with the whole history.
TEST_F(DrawHistoryWindow, ClosingKeepsTheControlValuesAndColumnWidths)
{
    auto w = open();
    ctl::Named<QCheckBox>(*w, "chkSort")->setChecked(true);
    ctl::Named<QLineEdit>(*w, "txtZahl")->setText("17");
    ctl::Named<ui::Grid>(*w, "Grid1")->SetColumnWidthTwips(2, 1234);
    // The signal is raised by hand after the width was set in code, in place of a user dragging
    // the column edge, so that the window learns of the new width.
    emit ctl::Named<ui::Grid>(*w, "Grid1")->ColumnWidthChanged(2);
    bool cancel = false;
    // Called directly because this step writes the control values. They are stored under the
    // window's section with the control's name as key, a ticked box as "1".
    w->Form_QueryUnload(cancel);
    EXPECT_EQ(platform::profile::GetString("Ziehungsverlauf", "chkSort", "", gControlsIni), "1");
    EXPECT_EQ(platform::profile::GetString("Ziehungsverlauf", "txtZahl", "", gControlsIni), "17");
    // Destroys the first window before the second reads the stored values.
    w.reset();
    w = open();
    EXPECT_TRUE(ctl::Named<QCheckBox>(*w, "chkSort")->isChecked());
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtZahl")->text(), "17");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->ColumnWidthTwips(2), 1234);
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentIndex(), 0) << "the period is the whole history again";
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 6), "01");
}

} // namespace

} // namespace test_Ziehungsverlauf_cases
