// The tip-row comparison window driven offscreen: choosing lists, the grid's
// footers and sorts, the draw range fields, the pseudo draws of the list,
// stop and resumption of a run, its failures and what it keeps.
#include "ComparisonFolder.h"
#include "WindowControls.h"
#include "KeyDrive.h"
#include "ListRows.h"
#include "MadeUpDraws.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "TipRowResults.h"
#include "TipRows.h"

#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "core/Klassenzaehler.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_TippsVergleichen2_cases {
using analysis::TippsVergleichen2;
using platform::modal::TestResponder;

namespace {

// Fixture of the window's tests. A test writes its lists first, opens the window, picks a list
// with choose, presses cmdButton 2 to run and 4 to stop, and reads what the grid and the status
// bar show. Panel 5 of the status bar carries messages such as a stop, panel 6 the progress of a
// run.
class TipRowWindow : public ComparisonFolderTest {
protected:
    // The caller owns the window, so leaving the pointer's scope destroys it. The tests that open
    // a second window use this to be rid of the first.
    std::unique_ptr<TippsVergleichen2> open() { return OpenWindow<TippsVergleichen2>(); }
    // Chooses the list of that name as a left click does.
    static void choose(TippsVergleichen2& w, const QString& name)
    {
        // The folder is read again so that a list written since the window opened can be found by
        // its name.
        ctl::Named<ui::FileList>(w, "File1")->Refresh();
        for (int i = 0; i < ctl::Named<ui::FileList>(w, "File1")->ListCount(); ++i)
            if (ctl::Named<ui::FileList>(w, "File1")->List(i) == name) {
                // The press goes before the selection, the order a real click has, so the window
                // meets both events as it would from the mouse.
                ctl::Named<ui::FileList>(w, "File1")->onMouseDown(Qt::LeftButton);
                ctl::Named<ui::FileList>(w, "File1")->ScriptSelect(i);
                return;
            }
        // ADD_FAILURE does not end the test, so with a misspelt name the checks after it run
        // against whatever the window showed before.
        ADD_FAILURE() << "no list " << name.toStdString();
    }
    // R.qxt of `rows` rows whose IdNrs lie `step` apart
    void writeSpacedList(int rows, int32_t step)
    {
        // IdNrs start at 1, so 60 rows 1000 apart end at 59,001. Keep 1 + (rows - 1) * step within
        // the 2,118,760 ways to take 5 numbers of 50: 300 rows 7000 apart end at 2,093,001 and
        // 3000 rows 700 apart at 2,099,301.
        std::vector<TippSatz> v;
        for (int i = 0; i < rows; ++i)
            v.push_back(RowOfId(1 + i * step));
        WriteRows(listPath("R.qxt"), v);
    }
    // Reads a grid column from top to bottom as it is shown, so the result changes with the sort
    // order as well as with the contents. Grid rows and columns count from 1.
    static std::vector<std::string> column(const TippsVergleichen2& w, int col)
    {
        std::vector<std::string> v;
        for (int r = 1; r <= ctl::Named<ui::Grid>(w, "Grid1")->Rows(); ++r)
            v.push_back(ctl::Named<ui::Grid>(w, "Grid1")->CellText(r, col).toStdString());
        return v;
    }
};

TEST_F(TipRowWindow, FileListShowsTheTipFolderOrTheOpenListsFolder)
{
    WriteRows(listPath("A.qxt"), {RowOf({1, 2, 3, 4, 5})});
    // A companion lies beside the list to show that the file list leaves .ini files out: the count
    // below stays 1.
    WriteFile(listPath("A.ini"), "");
    fs::create_directories(home() + "/Andere");
    // This list has its extension in capitals and lies outside the tip folder, so the second
    // window must take .QXT like .qxt and look in the open list's folder to show it.
    WriteRows(home() + "/Andere/B.QXT", {RowOf({1, 2, 3, 4, 5})});
    {
        // The first window is gone at the end of this block, before the open list is named, so
        // that the second one finds the changed setting as it opens.
        auto w = open();
        ASSERT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 1);
        EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->List(0), "A.qxt");
        // Until a list is chosen there is nothing to run, so button 2 is off, and the stop button
        // 4 is hidden because no run is on.
        EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
        EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 4)->isVisible());
        EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isEnabled());
        EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVon")->count(), 101);
        EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVon")->currentIndex(), 0);
        // The fields start at the two ends of the 101 entries, index 0 and index 100, so the
        // preset range is the whole draw file.
        EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->currentIndex(), 100);
        EXPECT_TRUE(fs::is_directory(home() + "/PseudoTipps"));
    }
    testenv::NameOpenList(home() + "/Andere/B.QXT", testenv::OpenCompanion());
    auto w = open();
    ASSERT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 1);
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->List(0), "B.QXT");
}

TEST_F(TipRowWindow, EmptyListGetsItsColumnsZeroFootersAndNoSums)
{
    // A file of no bytes is a list without rows, not an error: it can be chosen, named in the
    // status bar and even run.
    WriteFile(listPath("Leer.qxt"), "");
    auto w = open();
    choose(*w, "Leer.qxt");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Cols(), 8);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(1), "0");
    // The footer keeps its two-part form with nothing to count, so it reads 00/00 and not an empty
    // text or a single 0.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(4), "00/00");
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "Leer.qxt");
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 4)->isVisible());
}

TEST_F(TipRowWindow, HeaderSortsAlternateAndSelectionEnablesJoining)
{
    std::vector<TippSatz> rows;
    // With i up to 11 the first number ends at 12 and the second at 25, so the five numbers stay
    // different and in rising order in all 12 rows.
    for (int i = 0; i < 12; ++i)
        rows.push_back(RowOf({1 + i, 14 + i, 27, 40, 50}));
    WriteRows(listPath("R.qxt"), rows);
    std::vector<std::pair<int32_t, modTrefferzaehlung::Klassen>> counts;
    // The remainder i % 3 gives four rows each a 0, a 1 and a 2 in column 5. The ends of the
    // sorted grid are therefore 2 and 0 whichever way equal rows fall.
    for (int i = 0; i < 12; ++i)
        counts.push_back({i, {i % 3, 0, i}});
    // The results must be on disk before the list is chosen, because the choice is what brings
    // them into the grid.
    SaveTipRowResults(listPath("R.qxt"), counts);
    auto w = open();
    choose(*w, "R.qxt");
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 12);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 1), "01");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 3), "01 14 27 40 50 ");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isEnabled());
    std::vector<std::string> seen;
    for (int click = 0; click < 3; ++click) {
        ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(5);
        // The first and the last cell joined tell the direction: "20" is falling, "02" rising. The
        // first click on column 5 sorts falling and each further one turns the order round.
        seen.push_back(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 5).toStdString() + ctl::Named<ui::Grid>(*w, "Grid1")->CellText(12, 5).toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"20", "02", "20"}));
    // columns 2 and 3 do not sort
    const auto before = column(*w, 1);
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(3);
    EXPECT_EQ(column(*w, 1), before);
    // Column 1 sorts rising on its first click, unlike column 5. The rest of the test needs this
    // order, since grid row n then holds tip n again.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(12, 1), "12");

    ctl::Named<ui::Grid>(*w, "Grid1")->ClearSelection();
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(2);
    // Joining takes at least two rows, so a single selected row leaves button 10 off and the
    // message panel empty.
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "");
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(5);
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "2 Tippreihen zum Verbinden gewählt.");
    // The table counts its rows from 0 and the grid from 1, so grid row 5 is index 4 here. This
    // shows that the selection reaches the table and does not stay in the grid.
    EXPECT_TRUE(w->Table().Selected(4));

    // End, Home and the type-ahead over the tip numbers
    ctl::Named<ui::Grid>(*w, "Grid1")->View()->setFocus();
    key(ctl::Named<ui::Grid>(*w, "Grid1")->View(), Qt::Key_End);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 12);
    key(ctl::Named<ui::Grid>(*w, "Grid1")->View(), Qt::Key_Home);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 1);
    // Both digits have to be taken together as tip 07. The leading 0 belongs to it, as the tip
    // numbers of this list are shown with two digits.
    keys(ctl::Named<ui::Grid>(*w, "Grid1")->View(), "07");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 7);

    // the split count
    ctl::Named<QLineEdit>(*w, "txtTippAnz")->setText("1");
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 9)->isEnabled());
    ctl::Named<QLineEdit>(*w, "txtTippAnz")->setText("2");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 9)->isEnabled());
}

TEST_F(TipRowWindow, DrawRangeFieldsCountCompleteAndFilter)
{
    auto w = open();
    // from after to: the to-draw alone
    ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(50);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(40);
    w->CountDrawRange();
    EXPECT_EQ(w->FirstDraw(), 41);
    EXPECT_EQ(w->DrawCount(), 1);
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtAnzZhg")->text(), "1");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVon")->currentText(), ctl::Named<QComboBox>(*w, "cmbBis")->currentText());
    // positions 5 to 100: 96 draws; 10 typed: from 91
    ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(4);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);
    w->CountDrawRange();
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtAnzZhg")->text(), "96");
    // The field is emptied first because typed keys add to its text: 10 typed after 96 would make
    // 9610.
    ctl::Named<QLineEdit>(*w, "txtAnzZhg")->setText("");
    keys(ctl::Named<QLineEdit>(*w, "txtAnzZhg"), "10");
    // A typed count moves the from-draw and leaves the to-draw where it is: 100 - 10 + 1 = 91.
    EXPECT_EQ(w->FirstDraw(), 91);
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtAnzZhg")->text(), "10");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    // more draws than there are: from the first draw
    ctl::Named<QLineEdit>(*w, "txtAnzZhg")->setText("");
    keys(ctl::Named<QLineEdit>(*w, "txtAnzZhg"), "500");
    EXPECT_EQ(w->FirstDraw(), 1);
    // The 500 is cut down to what the range can hold and the field is rewritten. It shows 100 and
    // not 101, because the to field still stands at draw 100.
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtAnzZhg")->text(), "100");

    // a typed week: its Friday draw, in both fields (week 13/2022 has the
    // Tuesday and the Friday draw)
    ctl::Named<QComboBox>(*w, "cmbVon")->setEditText("");
    // Four digits are read as week and year without a separator, 13 and 22, and the field
    // completes them itself.
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVon"), "1322");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVon")->currentText(), "F.13/2022");
    ctl::Named<QComboBox>(*w, "cmbBis")->setEditText("");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbBis"), "1322");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->currentText(), "F.13/2022");
    EXPECT_EQ(w->DrawCount(), 1);
    // a week not in the list: the first and the last draw, and a box says so
    ctl::Named<QComboBox>(*w, "cmbVon")->setEditText("");
    // The answer is queued before the typing, since the box opens in the middle of it and has to
    // be answered there.
    TestResponder::Push("msgbox OK");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVon"), "3014");
    EXPECT_EQ(w->FirstDraw(), 1);
    // The doubled backslash is meant: the log holds a line break of the box as a backslash and an
    // n, so a real line break would not be found.
    EXPECT_NE(modalLog().find("Zur Eingabe 3014 gibt es keine Ziehung F.30/2014.\\nDas Feld zeigt stattdessen F.41/2020."),
              std::string::npos)
        << modalLog();
    ctl::Named<QComboBox>(*w, "cmbVon")->setEditText("");
    // Two digits are not yet a week with its year, so the field leaves them alone. They also serve
    // as the text that the refused character below must not change.
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVon"), "30");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVon")->currentText(), "30");

    // a refused character: the format message, the text unchanged
    TestResponder::Push("msgbox OK");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVon"), "/");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVon")->currentText(), "30");
    EXPECT_NE(modalLog().find("Info zur Eingabe der Ziehung"), std::string::npos) << modalLog();
}

TEST_F(TipRowWindow, RunCountsTheRangeAndResumesAfterAStop)
{
    std::vector<TippSatz> rows;
    // The rows are spread 26,000 IdNrs apart and end at 2,054,001. The loop after this one
    // replaces five of them with drawn numbers.
    for (int i = 0; i < 80; ++i)
        rows.push_back(RowOfId(1 + i * 26000));
    // Rows 1, 11, 21, 31 and 41 take the numbers of draws 96 to 100 and so are sure of a five in
    // that range. Three lie before the stop at row 30 and two after it, which tests both halves of
    // the count.
    for (int i = 0; i < 5; ++i)
        rows[static_cast<size_t>(i * 10)] = RowOf({draws[95 + i].Zahlen[0], draws[95 + i].Zahlen[1],
                                                   draws[95 + i].Zahlen[2], draws[95 + i].Zahlen[3],
                                                   draws[95 + i].Zahlen[4]});
    WriteRows(listPath("R.qxt"), rows);
    auto w = open();
    choose(*w, "R.qxt");
    // loading, stopping and finishing each give the pointer back
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Indexes 95 to 99 are draws 96 to 100, the same five draws whose numbers were planted in the
    // rows.
    ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(95);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);

    // stopped while row 30 is due
    bool pressed = false;
    // The hook is called from inside the run whenever it yields, which is the one chance to press
    // a button while the click on button 2 has not yet returned. The flag keeps it to one press,
    // even if the same progress text is seen again.
    SetDoEventsHook([&] {
        if (!pressed && ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6).startsWith("Reihe 30/")) {
            pressed = true;
            ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
        }
    });
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    // The hook refers to local variables of this test and is taken away once the run has ended.
    SetDoEventsHook({});
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Gewinnermittlung abgebrochen");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w->IsBusy());
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 4)->isVisible());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    EXPECT_NE(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(29, 8), "");
    // The progress names a row before it is counted, so a stop at "Reihe 30/" leaves 29 rows with
    // results. Column 8 is empty for a row not yet counted, while a counted row without a hit
    // shows 0.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(30, 8), "");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 5), "1");
    // An assertion, because the resumption below has nothing to go on without the file that the
    // stopped run wrote.
    ASSERT_TRUE(fs::exists(listPath("R.win")));

    // chosen again and run: the counting goes on at row 30
    choose(*w, "R.qxt");
    EXPECT_NE(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(29, 8), "");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(30, 8), "");
    std::vector<std::string> firstRows;
    SetDoEventsHook([&] {
        // Keeps just the first progress text of a run, which names the row at which the counting
        // starts.
        if (firstRows.empty() && ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6).startsWith("Reihe "))
            firstRows.push_back(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6).toStdString());
    });
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    ASSERT_FALSE(firstRows.empty());
    // rfind with position 0 looks at the start of the text alone, so a result of 0 means that the
    // text begins with these words.
    EXPECT_EQ(firstRows[0].rfind("Reihe 30/80: ", 0), 0u) << firstRows[0];
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6), "FERTIG!");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(i * 10 + 1, 5), "1") << i;
    // the same counts as one run over every row
    tiprowcompare::TipRowTable whole;
    ASSERT_TRUE(whole.Load(listPath("R.qxt")));
    tiprowcompare::DrawSet range;
    // RangeDraws takes draw numbers counted from 1, so 96 and 100 match the indexes 95 and 99 of
    // the fields. The table is loaded without saved results and counted in one go, as a yardstick
    // for the run made in two parts.
    ASSERT_TRUE(tiprowcompare::RangeDraws(gZiehungsDatei, 96, 100, range, nullptr));
    tiprowcompare::CountRows(whole, modTrefferzaehlung::Klassenzaehler(range.draws), false, 1, 1);
    for (int r = 1; r <= 80; ++r)
        for (int c = 5; c <= 8; ++c)
            ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, c).toStdString(), whole.CellText(r, c)) << r << "," << c;

    // another range counts every row anew
    ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(0);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(0);
    // The hook is still set, so emptying the vector makes it catch the first progress text of the
    // next run.
    firstRows.clear();
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(firstRows[0].rfind("Reihe 1/80: ", 0), 0u) << firstRows[0];
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 5), "0");
}

// A row holding a number twice is counted by its number table like any
// other: the run ends with a result for every row, the result file holds
// it, and a second run starts no resumption at that row.
TEST_F(TipRowWindow, ARowWithARepeatedNumberGetsItsResultAndTheRunIsComplete)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(RowOfId(1 + i * 700));
    // An index from 0, so the odd row is number 1,235 in the grid and in the progress text.
    const size_t odd = 1234;
    rows[odd] = RowOf({3, 3, 28, 34, 49});
    WriteRows(listPath("R.qxt"), rows);
    auto w = open();
    choose(*w, "R.qxt");
    ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(0);
    // All draws are taken, to give the odd row as many chances of a hit as the file offers.
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(static_cast<int>(draws.size()) - 1);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6), "FERTIG!");
    const int shown = static_cast<int>(odd) + 1;
    ASSERT_NE(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(shown, 8), "");
    // the number table's count: 3 counts twice
    int64_t e5 = 0, e4 = 0, e3 = 0;
    for (const ZiehungSatz& d : draws) {
        int h = 0;
        // Both threes of the row are looked up, so a drawn 3 adds 2. A draw with 3, 28 and 34 but
        // no 49 gives 1 + 1 + 1 + 1 = 4 and goes to the fours, though just three different numbers
        // agree.
        for (int z : {3, 3, 28, 34, 49})
            h += static_cast<int>(std::count(d.Zahlen, d.Zahlen + 5, z));
        e5 += h == 5;
        e4 += h == 4;
        e3 += h == 3;
    }
    // The three classes are compared as one text, so that a failure shows them side by side.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(shown, 5).toStdString() + " " + ctl::Named<ui::Grid>(*w, "Grid1")->CellText(shown, 6).toStdString() + " " +
                  ctl::Named<ui::Grid>(*w, "Grid1")->CellText(shown, 7).toStdString(),
              std::to_string(e5) + " " + std::to_string(e4) + " " + std::to_string(e3));
    // the result file holds every row
    tiprowcompare::TipRowTable saved;
    // The rows are loaded before their results, into a table apart from the window, so the check
    // sees what is on disk and not what the grid shows.
    ASSERT_TRUE(saved.Load(listPath("R.qxt")));
    ASSERT_EQ(tiprowcompare::LoadResults(saved, listPath("R.win")), tiprowcompare::Restored::Applied);
    // 0 means that no row lacks a result; otherwise the return value is the number of the first
    // such row, counted from 1.
    EXPECT_EQ(saved.FirstWithoutResult(), 0);
    EXPECT_EQ(saved.CellText(shown, 8), ctl::Named<ui::Grid>(*w, "Grid1")->CellText(shown, 8).toStdString());

    // pressed again: no resumption at the odd row, the same counts
    std::vector<std::string> firstRows;
    SetDoEventsHook([&] {
        if (firstRows.empty() && ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6).startsWith("Reihe "))
            firstRows.push_back(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6).toStdString());
    });
    const std::vector<std::string> before = column(*w, 8);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    SetDoEventsHook({});
    ASSERT_FALSE(firstRows.empty());
    // The progress text writes thousands with a point. A row taken for uncounted would make the
    // run start here at 1.235.
    EXPECT_NE(firstRows[0].rfind("Reihe 1.235/", 0), 0u) << firstRows[0];
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6), "FERTIG!");
    EXPECT_EQ(column(*w, 8), before);
}

TEST_F(TipRowWindow, FailedRunsNameTheirCauseAndKeepTheResults)
{
    WriteRows(listPath("R.qxt"), {RowOf({1, 2, 3, 4, 5}), RowOf({6, 7, 8, 9, 10})});
    auto w = open();
    choose(*w, "R.qxt");
    // the draw file lost its last draws since the lists were filled
    const std::string bytes = ReadFile(gZiehungsDatei);
    // The cut falls between two records, so the file stays well formed with 50 draws while the
    // fields still offer all 101. The preset range up to the last draw now reaches past its end.
    WriteFile(gZiehungsDatei, bytes.substr(0, 50 * sizeof(ZiehungSatz)));
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    SetDoEventsHook({});
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Gewinnermittlung abgebrochen");
    EXPECT_NE(modalLog().find("außerhalb der Ziehungsdatei"), std::string::npos) << modalLog();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 8), "");
    // The run fails before it counts, so besides the empty cells there must be no result file that
    // could later pass for a finished count.
    EXPECT_FALSE(fs::exists(listPath("R.win")));

    // typed pseudo draws: a number above 50 names its row
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    // isVisibleTo asks whether the control would show whenever the window does, so the check
    // concerns the switch between the two panels alone.
    EXPECT_TRUE(ctl::Named<QGroupBox>(*w, "framePseudo")->isVisibleTo(w.get()));
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "picOptions")->isVisibleTo(w.get()));
    EXPECT_TRUE(ctl::Named<QCheckBox>(*w, "chkOnlyOne")->isEnabled());
    ctl::Named<ui::Grid>(*w, "Grid2")->AddItem("1\t1\t2\t3\t4\t5\t1\t2");
    // The cells are separated by tabs: the row's own number, five numbers and two more. The first
    // row is valid, so the message has to name the second one, with its 51.
    ctl::Named<ui::Grid>(*w, "Grid2")->AddItem("2\t1\t2\t3\t4\t51\t1\t2");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    SetDoEventsHook({});
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Gewinnermittlung abgebrochen");
    EXPECT_NE(modalLog().find("Zeile 2"), std::string::npos) << modalLog();
    // The valid first pseudo draw equals row 1 of the list and would give it a five. The cell is
    // still empty, which shows that a bad row stops the run before any result appears.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 8), "");
}

TEST_F(TipRowWindow, PseudoDrawsFromTheListOrItsSelectedRows)
{
    // Chosen so that the two pseudo draws below hit each row once, in a class of its own: a five
    // for row 1, a four for row 2 and, through 10, 11 and 12, a three for row 3.
    WriteRows(listPath("R.qxt"), {RowOf({1, 2, 3, 4, 5}), RowOf({1, 2, 3, 4, 6}), RowOf({10, 11, 12, 13, 14})});
    auto w = open();
    choose(*w, "R.qxt");
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    ctl::Named<ui::Grid>(*w, "Grid2")->AddItem("1\t1\t2\t3\t4\t5\t\t");
    // A pseudo draw may be incomplete: this one has four numbers and blanks in the remaining
    // cells, and still counts.
    ctl::Named<ui::Grid>(*w, "Grid2")->AddItem("2\t10\t11\t12\t20\t\t\t");
    // only the selected rows, none selected: zeros
    ctl::Named<QCheckBox>(*w, "chkOnlyOne")->setChecked(true);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    // A run over no draws is a complete run: it writes 0 into the rows and does not leave them
    // empty or report a failure.
    EXPECT_EQ(column(*w, 8), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(w->DrawCount(), 0);
    ctl::Named<ui::Grid>(*w, "Grid2")->SelectRow(2);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    // Column 7 holds the threes. With just the second pseudo draw selected, row 3 has its three
    // and the hits of the first draw are missing.
    EXPECT_EQ(column(*w, 7), (std::vector<std::string>{"0", "0", "1"}));
    ctl::Named<QCheckBox>(*w, "chkOnlyOne")->setChecked(false);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(column(*w, 5), (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_EQ(column(*w, 6), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_EQ(column(*w, 8), (std::vector<std::string>{"1", "1", "1"}));

    // a tip list as pseudo draws, inverted: its complement counted with the
    // counts turned round (counted straight, row 3 would hit 9,900 of its
    // triples); the inverted flag only counts with pseudo draws on
    WriteRows(home() + "/P.QXT", {RowOf({1, 2, 3, 4, 5})});
    TestResponder::Push("open " + home() + "/P.QXT");
    ctl::At<QPushButton>(*w, "btnCommand", 2)->click();
    ASSERT_TRUE(w->InvertPseudoTipList(home() + "/P.QXT"));
    // The complement is written beside the chosen list under the same name with the extension
    // .tmp, and that file becomes the list of pseudo draws.
    ASSERT_EQ(w->PseudoList(), home() + "/P.tmp");
    ASSERT_TRUE(w->PseudoListInverted());
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(column(*w, 5), (std::vector<std::string>{"1", "0", "0"}));
    // Of all rows of 5 from 50, those with exactly three of 10 to 14 number 10 triples times 990
    // pairs from the other 45 numbers, or 9,900. None of them is 1 to 5, so all are in the
    // complement, and turning the count round leaves 0.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(3, 7), "0");
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(false);
    EXPECT_FALSE(ctl::Named<QCheckBox>(*w, "chkOnlyOne")->isEnabled());
    ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(0);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(0);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    // The inverted list is still chosen while pseudo draws are off. Were the counts turned round
    // here too, a row without a five would show 1, because a row occurs exactly once among all
    // possible ones.
    EXPECT_EQ(column(*w, 5), (std::vector<std::string>{"0", "0", "0"})) << "counted against the first draw";
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(3, 7), "0");
}

TEST_F(TipRowWindow, ChangedListIsBuiltAfreshAndEmptiedGridSavesNothing)
{
    WriteRows(listPath("R.qxt"), {RowOf({1, 2, 3, 4, 5}), RowOf({6, 7, 8, 9, 10})});
    auto w = open();
    choose(*w, "R.qxt");
    ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(0);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(2, 8).isEmpty(), false);
    // The file's bytes are kept to compare with later, since the next run must leave them as they
    // are.
    const std::string win = ReadFile(listPath("R.win"));
    // ticking the single evaluation empties the grid; a run then saves nothing
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    ctl::Named<QCheckBox>(*w, "chkEinzelauswertung")->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 0);
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(false);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    // A run over the emptied grid has no rows to save. Writing them would replace the good results
    // of the list with nothing.
    EXPECT_EQ(ReadFile(listPath("R.win")), win);
    // the list written anew: its rows are built, not the old counts shown
    WriteRows(listPath("R.qxt"), {RowOf({1, 2, 3, 4, 5}), RowOf({6, 7, 8, 9, 11})});
    choose(*w, "R.qxt");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(2, 3), "06 07 08 09 11 ");
    // Row 1 is the same as before and yet loses its count: saved results are dropped for the list
    // as a whole, not row by row.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 8), "");
}

// "Löschen" of the file list's pop-up: the question, the list deleted and
// its companion kept
TEST_F(TipRowWindow, DeleteFromTheFileListKeepsTheCompanion)
{
    const std::string list = gTipplistenOrdner + "/Weg.qxt";
    WriteRows(list, {Row({1, 2, 3, 4, 5})});
    WriteFile(gTipplistenOrdner + "/Weg.ini", "[X]\r\nA=1\r\n");
    WriteRows(gTipplistenOrdner + "/Bleibt.qxt", {Row({1, 2, 3, 4, 5})});
    auto w = open();
    ctl::Named<ui::FileList>(*w, "File1")->Refresh();
    ASSERT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 2);
    // a right release opens the pop-up with its one entry enabled
    ctl::Named<QAction>(*w, "mnuDelete(0)")->setEnabled(false);
    ctl::Named<ui::FileList>(*w, "File1")->onMouseUp(Qt::RightButton);
    EXPECT_TRUE(ctl::Named<QMenu>(*w, QString::fromUtf8("mnuLöschen"))->isVisible());
    EXPECT_TRUE(ctl::Named<QAction>(*w, "mnuDelete(0)")->isEnabled());
    ctl::Named<QMenu>(*w, QString::fromUtf8("mnuLöschen"))->hide();
    // The entry is looked up by its name, so the test does not depend on the order of the two
    // lists.
    ctl::Named<ui::FileList>(*w, "File1")->SetSelected(ctl::Named<ui::FileList>(*w, "File1")->List(0) == "Weg.qxt" ? 0 : 1, true);

    // With No the list must stay. The count of 1 and the title in the log show that the question
    // was asked before anything was touched.
    TestResponder::Push("msgbox No");
    ctl::Named<QAction>(*w, "mnuDelete(0)")->trigger();
    EXPECT_TRUE(fs::exists(list));
    EXPECT_NE(modalLog().find("Sie haben 1 Tipplisten zum Löschen ausgewählt."), std::string::npos) << modalLog();
    EXPECT_NE(modalLog().find("Löschen von Tipplisten bestätigen"), std::string::npos);

    TestResponder::Push("msgbox Yes");
    ctl::Named<QAction>(*w, "mnuDelete(0)")->trigger();
    EXPECT_FALSE(fs::exists(list));
    // The list is moved and not erased: its bytes turn up unchanged in the trash, which for this
    // test lies in its temporary folder.
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/Weg.qxt")), testenv::Bytes({Row({1, 2, 3, 4, 5})})) << "into the trash";
    EXPECT_TRUE(fs::exists(gTipplistenOrdner + "/Weg.ini"));
    ASSERT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 1);
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->List(0), "Bleibt.qxt");

    // nothing chosen: the question counts 0 and Yes deletes nothing
    ctl::Named<ui::FileList>(*w, "File1")->clearSelection();
    TestResponder::Push("msgbox Yes");
    ctl::Named<QAction>(*w, "mnuDelete(0)")->trigger();
    EXPECT_NE(modalLog().find("Sie haben 0 Tipplisten"), std::string::npos);
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 1);
}

TEST_F(TipRowWindow, FolderChoiceStaysInsideTheTipFolder)
{
    fs::create_directories(gTipplistenOrdner + "/Unter");
    WriteRows(gTipplistenOrdner + "/Unter/U.qxt", {RowOf({1, 2, 3, 4, 5})});
    fs::create_directories(home() + "/Fremd");
    auto w = open();
    const QString before = ctl::Named<ui::FileList>(*w, "File1")->Path();
    TestResponder::Push("cancel");
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->Path(), before);
    // Two answers are queued in the order they are asked for: first the folder, then the box that
    // refuses it. The refusal leaves the file list on its old path.
    TestResponder::Push("folder " + home() + "/Fremd");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->Path(), before);
    EXPECT_NE(modalLog().find("nicht im Tipp-Ordner"), std::string::npos) << modalLog();
    TestResponder::Push("folder " + gTipplistenOrdner + "/Unter");
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 1);
    // The panel is checked at its start and its end, since the part of the path between them
    // depends on where the test runs.
    EXPECT_TRUE(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5).startsWith("Tipp-Ordner: "));
    EXPECT_TRUE(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5).endsWith("/Unter"));
}

TEST_F(TipRowWindow, ClosingKeepsTheControlsAndEachGridItsWidths)
{
    {
        auto w = open();
        ctl::Named<QLineEdit>(*w, "txtTippAnz")->setText("4");
        ctl::Named<ui::Grid>(*w, "Grid2")->SetColumnWidthTwips(2, 600);
        // The signal is sent by hand, as a width dragged with the mouse would send it, so that the
        // window learns of the new width.
        emit ctl::Named<ui::Grid>(*w, "Grid2")->ColumnWidthChanged(2);
        w->close();
    }
    const std::string ini = ReadFile(gControlsIni);
    EXPECT_EQ(platform::profile::GetString("Controls Tippvergleich2", "txtTippAnz", "", gControlsIni), "4");
    EXPECT_FALSE(platform::profile::GetString("Tippvergleich2 Pseudo", "ColWidths", "", gControlsIni).empty()) << ini;
    // Grid2's widths go into a section of their own. Grid1 was not touched, so its section must
    // have no entry; an entry here would mean that one grid had written into the other's place.
    EXPECT_TRUE(platform::profile::GetString("Tippvergleich2", "ColWidths", "", gControlsIni).empty()) << ini;
    auto w = open();
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtTippAnz")->text(), "4");
}

TEST_F(TipRowWindow, ClosingDuringARunStopsItFirst)
{
    writeSpacedList(60, 1000);
    auto w = open();
    choose(*w, "R.qxt");
    bool closed = false;
    SetDoEventsHook([&] {
        if (!closed && ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6).startsWith("Reihe 10/")) {
            closed = true;
            w->close();
            // The close is put off while the run is still on the call stack, since the run goes on
            // using the window after the hook returns. Closing during a run therefore acts as a
            // stop first.
            EXPECT_TRUE(w->isVisible());
        }
    });
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    SetDoEventsHook({});
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Gewinnermittlung abgebrochen");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(10, 8), "");
    // The put-off close is carried out from the event loop, so the events have to be processed
    // before the window is gone.
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

// Steps as the program takes them: every yield of a run is one, and a
// watcher acts at a step of this window's run.
class StepsOfTheWindow {
public:
    StepsOfTheWindow(QWidget* window, std::function<void(int64_t)> at)
    {
        SetDoEventsHook([] { ui::RunScope::YieldStep(); });
        ui::RunScope::SetStepWatcher([window, at = std::move(at)](QWidget* w, int64_t step, int64_t) {
            // The window is compared by address and not otherwise used, which keeps the steps of
            // other windows from reaching the callback.
            if (w == window)
                at(step);
        });
    }
    ~StepsOfTheWindow()
    {
        // The watcher goes first and the hook then returns to plain event processing, so that no
        // step is reported to a callback that is about to end.
        ui::RunScope::SetStepWatcher({});
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
    }
    // A copy would reset the global hook and watcher when it is destroyed, while the first object
    // still counts on them.
    StepsOfTheWindow(const StepsOfTheWindow&) = delete;
    StepsOfTheWindow& operator=(const StepsOfTheWindow&) = delete;
};

// The run's steps follow its rows, not its time: a stop at a step lands on
// the same row whether the run went on at once or lasted past the time of
// its first save (which then saves without taking steps).
TEST_F(TipRowWindow, AStopAtAStepLandsOnTheSameRowHoweverLongTheRunTook)
{
    writeSpacedList(300, 7000);
    auto w = open();
    struct Case {
        const char* what;
        int64_t waitAt;  // a slow machine: the run waits there
    };
    // Steps count from 1, so a wait at step 0 never happens and the first case runs straight
    // through. The second one sleeps at step 10, well before the stop at step 40.
    for (const Case& c : {Case{"at once", 0}, Case{"past its first save", 10}}) {
        SCOPED_TRACE(c.what);
        // Without this the second case would find the results of the first and resume at row 38,
        // and its steps would stand for other rows.
        fs::remove(listPath("R.win"));
        choose(*w, "R.qxt");
        ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(95);
        ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);
        {
            StepsOfTheWindow steps(w.get(), [&](int64_t step) {
                if (step == c.waitAt)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
                if (step == 40)
                    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
            });
            ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
        }
        EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Gewinnermittlung abgebrochen");
        // steps 1 and 2 set the run up, then each of rows 1 to 50 is one:
        // step 40 stops it before row 38, and the rows before it are saved
        tiprowcompare::TipRowTable t;
        // A fresh table reads the list and the results from disk, so this checks what the stop
        // saved; the grid checks further down cover what it shows.
        ASSERT_TRUE(t.Load(listPath("R.qxt")));
        ASSERT_EQ(tiprowcompare::LoadResults(t, listPath("R.win")), tiprowcompare::Restored::Applied);
        EXPECT_EQ(t.FirstWithoutResult(), 38);
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(38, 8), "");
        EXPECT_NE(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(37, 8), "");
    }
}

// Choosing a list stopped at a step of its reading or of the restore of its
// saved results: the grid shows the rows read up to the step, no results,
// and the saved results stay as they were, also through a run over what is
// shown; chosen again to its end the list comes back with its results.
TEST_F(TipRowWindow, AChoiceStoppedAtAStepShowsTheRowsReadAndKeepsTheSavedResults)
{
    writeSpacedList(3000, 700);
    auto w = open();
    choose(*w, "R.qxt");
    ctl::Named<QComboBox>(*w, "cmbVon")->setCurrentIndex(90);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    ASSERT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6), "FERTIG!");
    const std::string saved = ReadFile(listPath("R.win"));
    const std::string counted = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(3000, 8).toStdString();
    // An empty text here would make the last comparison of the test pass without any results
    // having come back.
    ASSERT_NE(counted, "");

    struct Case {
        const char* what;
        int64_t stopAt;
        int shown;
    };
    // steps 1 and 2 set the choice up, 3 to 32 come every 100 rows read
    // (the step before row 100 has read 99), 33 before the results are read
    for (const Case& c : {Case{"reading the list", 7, 499}, Case{"restoring its results", 33, 3000}}) {
        SCOPED_TRACE(c.what);
        {
            StepsOfTheWindow steps(w.get(), [&](int64_t step) {
                if (step == c.stopAt) {
                    ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
                    // This is checked inside the callback, while the choice is still under way.
                    // Once it has ended the panel reads "abgebrochen", as tested after the block.
                    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Wird abgebrochen …")
                        << "the stop says so at once";
                }
            });
            choose(*w, "R.qxt");
        }
        EXPECT_FALSE(w->IsBusy());
        EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "abgebrochen");
        ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), c.shown);
        // The tip number is as wide as the full list of 3000 needs, even when fewer rows are
        // shown: row 499 reads 0499, while 3000 fills its four digits.
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(c.shown, 1).toStdString(),
                  (c.shown < 1000 ? "0" : "") + std::to_string(c.shown));
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(c.shown, 8), "");
        // Compared as a truth value, so that a failure does not print the contents of both result
        // files.
        EXPECT_TRUE(ReadFile(listPath("R.win")) == saved);
        // The shown rows may be counted, and the run ends as usual. In the first case they are
        // just 499 of 3000, and saving them would cost the list its full results.
        ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
        EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6), "FERTIG!");
        EXPECT_TRUE(ReadFile(listPath("R.win")) == saved) << "a run over a stopped choice saves nothing";
    }
    choose(*w, "R.qxt");
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 3000);
    // The count from before the two stops is back without a new run, which shows that the saved
    // results were still whole and still fitted the list.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(3000, 8).toStdString(), counted);
}

} // namespace

} // namespace test_TippsVergleichen2_cases
