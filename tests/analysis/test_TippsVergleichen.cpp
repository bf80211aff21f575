// The tip-list comparison window driven offscreen: the period fields, the
// layout by lottery, a run stopped in its third list, the joined lists'
// evaluation, the result grid's sums, the number frequency and the stored
// factor set.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "SmallDisk.h"
#include "TipListWindow.h"

#include "analysis/PseudoListe.h"
#include "analysis/modVergleichsergebnis.h"
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <bit>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_TippsVergleichen_cases {
using analysis::TippsVergleichen;
using platform::modal::TestResponder;

namespace {

// The combo boxes count from 0 while VonZiehung and BisZiehung count records from 1, so index 99
// is record 100; draws is indexed like the combos. The test walks one window through several
// states, and each step starts from the period the step before left behind.
TEST_F(TipListWindow, PeriodFieldsCountAndShowASingleDraw)
{
    auto w = open();
    // The run button, cmdButton 2, stays disabled while the count is 0; ComputeEvaluationPeriod
    // further down gives the period its first count and enables it.
    EXPECT_EQ(w->AnzZiehungen(), 0);  // not computed at opening
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    // the start after the end: the end draw alone, shown in panel 4
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(90);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(40);
    // The start at index 90 lies after the end at index 40. The end wins: the start field takes
    // over its text and the count becomes 1, not 0 or a negative number.
    w->ComputeEvaluationPeriod();
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtAnzZhg")->text(), "1");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText(), ctl::Named<QComboBox>(*w, "cmbBis")->currentText());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), modVergleichsergebnis::EinzelziehungText(draws[40]));
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    // the end at record 100 and 5 typed: from record 96; more than one draw empties panel 4
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);
    // The field is emptied first so that the typed key is its whole content and does not join
    // digits already there.
    ctl::Named<QLineEdit>(*w, "txtAnzZhg")->setText("");
    keys(ctl::Named<QLineEdit>(*w, "txtAnzZhg"), "5");
    // Both ends belong to the period, so a typed count of 5 moves the start to 100 - 5 + 1 = 96
    // and leaves the end where it was.
    EXPECT_EQ(w->VonZiehung(), 96);
    EXPECT_EQ(w->BisZiehung(), 100);
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtAnzZhg")->text(), "5");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "");

    // Eurojackpot: a key that is no part of a week code shows the input
    // format; a code without a weekday letter picks its week's Friday draw
    TestResponder::Push("msgbox OK");
    // The text is cleared so that the refused key would show up: an empty field afterwards proves
    // that the x was dropped. The answer queued above closes the format box that this key raises.
    ctl::Named<QComboBox>(*w, "cmbVON")->setEditText("");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), "x");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText(), "");
    EXPECT_NE(modalLog().find("Info zur Eingabe der Ziehung"), std::string::npos);
    // The four digits are read as week and two-digit year, 13 and 22, and are completed to
    // F.13/2022 as soon as the code is full.
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbVON"), "1322");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbVON")->currentText(), "F.13/2022");
    ctl::Named<QComboBox>(*w, "cmbBis")->setEditText("");
    testenv::typeInto(ctl::Named<QComboBox>(*w, "cmbBis"), "1322");
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->currentText(), "F.13/2022");
    // Start and end now name the same draw, which counts as one, by the same inclusive rule as
    // above.
    EXPECT_EQ(w->AnzZiehungen(), 1);
}

// Both lotteries keep the same 23 grid columns and the same control indexes; only visibility and
// captions differ. Class n has factor index n - 1 and grid column n + 5, so class 6 is index 5 and
// column 11, and class 13 is index 12 and column 18. Eurojackpot has no class 13.
TEST_F(TipListWindow, FactorFieldsAndResultColumnsFollowTheLottery)
{
    WriteFile(listPath("Tippvergleich.txt"), "a.qxt;50;0;10;01/02;1;0;0;0;0;0;0;0;0;0;0;0;0;;1\r\n");
    for (const lotterie::Lotterie lottery : {lotterie::Lotterie::Eurojackpot, lotterie::Lotterie::EuroMillions}) {
        // The lottery is chosen before the window opens, and each pass opens a new window, so the
        // layout checked is the one made for that lottery.
        lotterie::Waehle(lottery);
        const bool ej = lottery == lotterie::Lotterie::Eurojackpot;
        auto w = open();
        // isVisibleTo asks whether the field would show if its parent did. isVisible would also be
        // false for a hidden parent and so could not tell the two lotteries apart.
        EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtRangFaktor", 12)->isVisibleTo(ctl::Named<QGroupBox>(*w, "sevFrame3")),
                  !ej);
        EXPECT_EQ(ctl::At<QLabel>(*w, "lblRangFaktor", 5)->text(), ej ? "R06 - 4+0" : "R06 - 3+2");
        EXPECT_EQ(ctl::At<QLabel>(*w, "lblRangFaktor", 12)->text(), ej ? "R13 - --" : "R13 - 2+0");
        EXPECT_EQ(ctl::At<ui::Frame>(*w, "sevFrameOption", 13)->isVisibleTo(ctl::Named<QWidget>(*w, "PicSelectOptions")), !ej);
        EXPECT_EQ(ctl::At<ui::Frame>(*w, "sevFrameOption", 15)->Caption(), "Gewinne");
        EXPECT_FALSE(ctl::At<ui::Frame>(*w, "sevFrameOption", 14)->isVisibleTo(ctl::Named<QWidget>(*w, "PicSelectOptions")));
        w->FillResultGrid(listPath("Tippvergleich.txt"));
        // The column count must hold before the loop, which addresses columns 1 to 23. For
        // Eurojackpot the unused class column is hidden rather than removed, so 22 show and the
        // columns after it keep their numbers.
        ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Cols(), 23);
        int shown = 0;
        for (int c = 1; c <= 23; ++c)
            shown += ctl::Named<ui::Grid>(*w, "Grid1")->ColumnVisible(c);
        EXPECT_EQ(shown, ej ? 22 : 23) << lotterie::Von(lottery).name;
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Column(18).caption, ej ? "--" : "2+0");
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Column(11).caption, ej ? "4+0" : "3+2");
        // one line: nothing to sum
        EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isEnabled());
        // This is ten with a decimal comma, not ten thousand: the line holds 10 in its fourth
        // field and 1 in its last, and 10 / 1 gives 10,000.
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 21), "10,000");
    }
}

// Five filled lists and one empty one are run, and the stop is pressed from inside the run. What
// was counted up to then must stay in the grid, the lists not reached show 0, and the empty list
// is still cleared away although the run was stopped.
TEST_F(TipListWindow, StopInTheThirdListWarnsOnceAndEmptyListsGo)
{
    std::vector<std::vector<TippSatz>> lists;
    for (int k = 0; k < 5; ++k) {
        // The rows are kept in memory as well as written to disk, so that wins can count the
        // expected hits from the same data. The second argument differs from list to list.
        lists.push_back(Rows(300, k * 3));
        WriteRows(listPath("L" + std::to_string(k + 1) + ".qxt"), lists.back());
    }
    WriteFile(listPath("L0_leer.qxt"), "");
    auto w = open();
    select(*w, {"L0_leer.qxt", "L1.qxt", "L2.qxt", "L3.qxt", "L4.qxt", "L5.qxt"});
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(80);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(100);
    // stopped while row 50 of the third list is due
    bool pressed = false;
    // The watcher is called during the run and reads the panels to find the moment: panel 6 names
    // the list, panel 5 the row. The slash after 50 ends the number, so a row such as 500 could
    // not match. The flag keeps the button from being pressed again if the same text is seen
    // twice.
    ui::RunScope::SetStepWatcher([&](QWidget*, int64_t, int64_t) {
        if (!pressed && ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6) == "L3.qxt in Arbeit" &&
            ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5).startsWith(QString::fromUtf8("prüfe Tippreihe 50/"))) {
            pressed = true;
            ctl::At<QPushButton>(*w, "cmdButton", 4)->click();
        }
    });
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    // The watcher holds references to locals of this test, so it is taken out before they go out
    // of scope and before another run can call it.
    ui::RunScope::SetStepWatcher({});
    EXPECT_EQ(TestResponder::Pending(), 0u);
    const std::string log = modalLog();
    EXPECT_NE(log.find("Abbruch wurde betätigt."), std::string::npos) << log;
    // The first and the last place where the text occurs are the same, so the warning was logged
    // exactly once.
    EXPECT_EQ(log.find("Abbruch wurde betätigt."), log.rfind("Abbruch wurde betätigt."));
    EXPECT_FALSE(w->IsBusy());
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 4)->isVisible());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "1 Tipplisten ohne Inhalt wurden gelöscht");
    EXPECT_FALSE(fs::exists(listPath("L0_leer.qxt")));

    // Six lists were chosen but only five have a row: the empty one is gone from the grid as well
    // as from the folder.
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 5);
    const int win = ctl::Named<ui::Grid>(*w, "Grid1")->ColumnIndex("win");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, win).toStdString(), std::to_string(wins(lists[0], 1, 300, 81, 101)));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(2, win).toStdString(), std::to_string(wins(lists[1], 1, 300, 81, 101)));
    // Row 50 was announced but not yet counted when the stop came, so the third list holds the
    // hits of rows 1 to 49. Indexes 80 and 100 are records 81 and 101, both included.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(3, win).toStdString(), std::to_string(wins(lists[2], 1, 49, 81, 101)));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(4, win), "0");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(5, win), "0");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
}

// A trash that cannot take the empty list (its folder is a file): the list
// stays, the status claims no deletion, and one box names the list and why.
TEST_F(TipListWindow, AnEmptyListTheTrashRefusesStaysAndOneBoxSaysWhy)
{
    WriteRows(listPath("L1.qxt"), Rows(30, 0));
    WriteFile(listPath("L0_leer.qxt"), "");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A null pointer must end the test here, because the lines below build strings from it.
    ASSERT_TRUE(xdg);
    fs::create_directories(xdg);
    // The desktop trash lives in the folder Trash below XDG_DATA_HOME. A plain file of that name
    // blocks it, since no folder can be made there. The parent folder has to exist first for the
    // file to be written.
    WriteFile(std::string(xdg) + "/Trash", "kein Ordner");
    auto w = open();
    select(*w, {"L0_leer.qxt", "L1.qxt"});
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(80);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(100);
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_TRUE(fs::exists(listPath("L0_leer.qxt")));
    // A successful deletion would leave its count in panel 5, as the stopped run above shows; here
    // it has to stay empty.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "");
    const std::string log = modalLog();
    EXPECT_NE(log.find("L0_leer.qxt"), std::string::npos) << log;
    EXPECT_NE(log.find("konnten nicht gelöscht werden"), std::string::npos) << log;
    EXPECT_NE(log.find("ist kein Ordner"), std::string::npos) << "the reason in words: " << log;
    // Each logged box starts with msgbox and a tab, so counting that mark counts the boxes.
    // Searching on from at + 1 finds the next one and ends the loop when none is left.
    size_t boxes = 0;
    for (size_t at = log.find("msgbox\t"); at != std::string::npos; at = log.find("msgbox\t", at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 1u) << log;
    // Only L1.qxt gets a row. The empty list stays on disk but is not counted as a result.
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 1);
}

// A list whose count passes 32 bits (here one 5+2 hit weighed by a factor
// of 3,000,000,000) was read: its box names the list, the class, the value
// and the limit, and calls it no unreadable list.
TEST_F(TipListWindow, ACountPastThirtyTwoBitsIsToldWithItsClass)
{
    // Index 90 lies within the chosen indexes 80 to 100, so a row copied from this draw, five
    // numbers and both Eurozahlen, is sure to hit class 1 within the period.
    const ZiehungSatz& z = draws[90];
    TippSatz treffer = Row({z.Zahlen[0], z.Zahlen[1], z.Zahlen[2], z.Zahlen[3], z.Zahlen[4]}, z.Eurozahlen[0],
                           z.Eurozahlen[1]);
    WriteRows(listPath("Voll.qxt"), {treffer});
    WriteRows(listPath("L1.qxt"), Rows(30, 0));
    auto w = open();
    select(*w, {"Voll.qxt", "L1.qxt"});
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(80);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(100);
    // Factor index 0 belongs to class 1. One hit times 3,000,000,000 is past 2,147,483,647, the
    // largest signed 32-bit value, so a single row is enough to overflow.
    ctl::At<QLineEdit>(*w, "txtRangFaktor", 0)->setText("3000000000");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    const std::string log = modalLog();
    EXPECT_EQ(log.find("nicht gelesen werden"), std::string::npos) << log;
    // The log writes a line break inside a box as a backslash and an n, hence the doubled
    // backslashes. The whole text is compared, so list path, class, value and limit must all
    // appear in this order.
    EXPECT_NE(log.find("msgbox\tTipplisten vergleichen\tDiese Tipplisten wurden gelesen, doch ihre Zählung "
                       "übersteigt 32 Bit; ihre Zeilen zeigen 0:\\n" +
                       listPath("Voll.qxt") +
                       "\\nÜberlauf in Gewinnklasse 1: 3.000.000.000 liegt außerhalb des 32-Bit-Bereichs "
                       "(höchstens 2.147.483.647)."),
              std::string::npos)
        << log;
    // The list that overflowed keeps its row, and L1.qxt beside it gets one too: one list's
    // overflow does not drop the others.
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 2);
}

// The lists come from gTipplistenAuswahl and not from the file list, and no run has been made in
// this window. Unlike the run started by the button, this way gives an empty list a row of zeros
// and leaves its file in place.
TEST_F(TipListWindow, JoinedSourceListsAreCountedOverTheCurrentPeriod)
{
    const auto a = Rows(40, 1);
    WriteRows(listPath("A.qxt"), a);
    WriteFile(listPath("Leer.qxt"), "");
    auto w = open();
    // no run before: the tables are built from the period as it stands
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(95);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);
    // Three entries go in and two rows come out: the closing entry makes no row of its own.
    gTipplistenAuswahl = {listPath("A.qxt"), listPath("Leer.qxt"), ""};
    w->EvaluateJoinedSourceLists();
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 2);
    // Indexes 95 and 99 are records 96 to 100, so the 40 rows are counted over five draws.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 20).toStdString(), std::to_string(wins(a, 1, 40, 96, 100)));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(2, 1), "Leer.qxt");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(2, 4), "0");
    EXPECT_TRUE(fs::exists(listPath("Leer.qxt")));
    // The rows arrive ticked in column 23 and selected as well, the empty list included.
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(1, 23));
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(2, 23));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->SelCount(), 2);
}

// A run whose results file cannot be written: one box naming it and the
// reason in words besides "FEHLER!" in the panel; the folder as it was.
TEST_F(TipListWindow, AResultsFileThatCannotBeWrittenIsNamedOnce)
{
    // The small disk is mounted over the list folder, so it has to be there before the first file
    // is written; anything written earlier would lie hidden under the mount.
    SmallDisk disk(gTipplistenOrdner, 512 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    WriteRows(listPath("A.qxt"), Rows(20, 0));
    const std::string ergebnis = listPath("Tippvergleich.txt");
    // An older results file is put in place so that a failed run has something to spoil; the
    // comparison of the folder at the end of each pass would reveal it.
    WriteFile(ergebnis, "A.qxt;50;0;1.000;10/20;0;0;0;0;0;0;0;0;0;0;0;5;0;;5\r\n");
    for (const WriteBlock& sperrung : WriteBlocks(disk, ergebnis)) {
        SCOPED_TRACE(sperrung.what);
        auto w = open();
        select(*w, {"A.qxt"});
        ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(90);
        ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);
        // The folder is recorded after the window is open and the list chosen, so differences
        // found later come from the blocked run alone. The log is removed as well, because the
        // count of boxes below must cover this pass only.
        const auto davor = FolderFiles(gTipplistenOrdner);
        fs::remove(tmp("modal.log"));
        // Only the queued answer and the click happen under the block. The return value tells
        // whether the block could be set at all; without it the checks below would prove nothing.
        const bool gesperrt = UnderBlock(disk, sperrung, [&w] {
            TestResponder::Push("msgbox OK");
            ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
        });
        ASSERT_TRUE(gesperrt) << "the file system keeps no immutable flag";
        EXPECT_EQ(TestResponder::Pending(), 0u);
        const std::string log = modalLog();
        EXPECT_EQ(Occurrences(log, "msgbox\t"), 1u) << log;
        // The blocks differ in when they are noticed. One with a text in refused is met before the
        // run starts, the others only when the results are written, and then panel 5 shows the
        // failure too.
        if (*sperrung.refused) {
            // refused before the run: the box names the file and why
            EXPECT_NE(log.find("msgbox\tTipplisten vergleichen\t" + ergebnis + "\\n" + sperrung.refused),
                      std::string::npos)
                << log;
        } else {
            EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "FEHLER!");
            EXPECT_NE(log.find("msgbox\tTipplisten vergleichen\tDie Gewinnermittlung ist fehlgeschlagen.\\n" +
                               ergebnis + "\\n" + sperrung.reason),
                      std::string::npos)
                << log;
        }
        // This runs for both kinds of block: a failed write may leave neither a half-written file
        // nor a changed list of files behind.
        EXPECT_EQ(FolderFiles(gTipplistenOrdner), davor);
    }
}

// Button 5 sums the selected rows, or the whole grid when none is selected, and appends each sum
// to both grid and file. The order matters: the sub-total has to exist before the full sum, so
// that leaving it out can be seen.
TEST_F(TipListWindow, SumsAppendToTheFileAndShowAsFootersWhenLoaded)
{
    std::string text;
    for (int k = 1; k <= 5; ++k)
        text += "L" + std::to_string(k) + ".qxt;50;0;1.000;10/20;0;0;0;0;0;0;0;0;0;0;0;" + std::to_string(k * 10) +
                ";0;;" + std::to_string(k * 10) + "\r\n";
    const std::string file = listPath("Tippvergleich.txt");
    WriteFile(file, text);
    auto w = open();
    w->FillResultGrid(file);
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 5);
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isEnabled());
    // The selection is emptied first so that the block holds exactly rows 2 and 4, whatever the
    // filling had selected.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClearSelection();
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(2);
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(4);
    ctl::At<QPushButton>(*w, "cmdButton", 5)->click();
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 6);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(6, 1), "Zwischensumme Block 1");
    // Two rows of 1.000 give 2.000, with the dot as thousands separator. Their win counts, 20 and
    // 40, give the 60 in the file line below.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(6, 4), "2.000");
    ctl::Named<ui::Grid>(*w, "Grid1")->ClearSelection();
    ctl::At<QPushButton>(*w, "cmdButton", 5)->click();
    // the full sum leaves the sub-total out
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(7, 1), "SPALTENSUMMEN:");
    // Five rows of 1.000 make 5.000 and 10 + 20 + 30 + 40 + 50 makes 150. With the sub-total
    // counted in, it would be 7.000 and 210.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(7, 4), "5.000");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(7, 20), "150");
    const auto lines = platform::SplitLines(ReadFile(file));
    ASSERT_EQ(lines.size(), 7u);
    // Of each 10/20 the number before the slash is added, 10 + 10 = 20. The closing 3,000 has a
    // decimal comma and equals 60 / 20; in the full sum it is 150 / 50.
    EXPECT_EQ(lines[5], "Zwischensumme Block 1; ; ;2.000;20;0;0;0;0;0;0;0;0;0;0;0;60;0;0;60;3,000");
    EXPECT_EQ(lines[6], "SPALTENSUMMEN:; ; ;5.000;50;0;0;0;0;0;0;0;0;0;0;0;150;0;0;150;3,000");
    // loaded again: the sub-total is a row, the full sum the footers
    w->FillResultGrid(file);
    // The file has seven lines but the grid six rows, because the line named SPALTENSUMMEN: goes
    // to the footers.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 6);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(1), "SPALTENSUMMEN:");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(4), "5.000");
}

// Button 9 counts how often each number occurs in the chosen lists. In Grid3 number n stands in
// column n + 4, so 06 is column 10 and 07 is column 11.
TEST_F(TipListWindow, NumberFrequencySkipsVanishedListsAndHidesUnusedNumbers)
{
    WriteRows(listPath("Probe.qxt"), {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6})});
    WriteRows(listPath("Weg.qxt"), {Row({7, 8, 9, 10, 11})});
    auto w = open();
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid3")->isVisible());
    select(*w, {"Probe.qxt", "Weg.qxt"});
    // The file is removed after it was chosen, so the choice still names it when the count starts.
    // The list is reported in a box and left out, and the other one is still counted.
    fs::remove(listPath("Weg.qxt"));
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdButton", 9)->click();
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid3")->isVisible());
    EXPECT_NE(modalLog().find("Weg.qxt"), std::string::npos);
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Rows(), 1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(1, 1), "Probe");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(1, 2), "2");  // 5 and 6
    // The numbers 1 to 4 occur in both rows, which makes four of them.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(1, 3), "4");
    // Column 5 is number 1, found once in each of the two rows.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->FooterText(5), "2");
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid3")->ColumnVisible(10));   // 06
    // Number 7 stood only in the removed list, so a visible column here would mean its rows had
    // been counted. The hidden column still has its footer, 0.
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid3")->ColumnVisible(11));  // 07 occurs nowhere
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->FooterText(11), "0");
    // any other button hides it again
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid3")->isVisible());
}

// Button 7 puts the standard back, every factor 1 and every class ticked, and stores the set it
// replaces if that was not standard. Button 8 brings the stored set back. Both ini entries hold 13
// values in the order of the control indexes.
TEST_F(TipListWindow, StandardStoresANonStandardSetAndQuotenRestoresIt)
{
    auto w = open();
    ctl::At<QLineEdit>(*w, "txtRangFaktor", 0)->setText("1");
    ctl::At<QPushButton>(*w, "cmdButton", 7)->click();
    EXPECT_EQ(platform::profile::GetString("ZAHLENFINDER", "FAKTOREN", "", gHauptIni), "");
    ctl::At<QPushButton>(*w, "cmdButton", 8)->click();  // nothing stored: nothing changes
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtRangFaktor", 0)->text(), "1");

    // Three differences at separate indexes, 0, 4 and 11, show that each value returns to its own
    // place. The factor with a decimal comma is stored as typed, which works because the values
    // are parted by semicolons.
    ctl::At<QLineEdit>(*w, "txtRangFaktor", 0)->setText("3");
    ctl::At<QLineEdit>(*w, "txtRangFaktor", 4)->setText("2,5");
    ctl::At<QCheckBox>(*w, "chkRangWerten", 11)->setChecked(false);
    ctl::At<QPushButton>(*w, "cmdButton", 7)->click();
    EXPECT_EQ(platform::profile::GetString("ZAHLENFINDER", "FAKTOREN", "", gHauptIni), "3;1;1;1;2,5;1;1;1;1;1;1;1;1");
    EXPECT_EQ(platform::profile::GetString("ZAHLENFINDER", "WERTUNG", "", gHauptIni), "1;1;1;1;1;1;1;1;1;1;1;0;1");
    // The fields are back to standard only after their old values were stored, as the two entries
    // checked above prove.
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtRangFaktor", 0)->text(), "1");
    EXPECT_TRUE(ctl::At<QCheckBox>(*w, "chkRangWerten", 11)->isChecked());
    ctl::At<QPushButton>(*w, "cmdButton", 8)->click();
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtRangFaktor", 0)->text(), "3");
    EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtRangFaktor", 4)->text(), "2,5");
    EXPECT_FALSE(ctl::At<QCheckBox>(*w, "chkRangWerten", 11)->isChecked());

    // a first factor of 1 does not make a set standard: an unticked class is kept too
    for (QLineEdit* t : ctl::All<QLineEdit>(*w, "txtRangFaktor"))
        t->setText("1");
    // The restore above left class index 11 unticked, so it is ticked again to make index 2 the
    // only difference. The new set then replaces the stored one, with its 0 in third place.
    ctl::At<QCheckBox>(*w, "chkRangWerten", 11)->setChecked(true);
    ctl::At<QCheckBox>(*w, "chkRangWerten", 2)->setChecked(false);
    ctl::At<QPushButton>(*w, "cmdButton", 7)->click();
    EXPECT_EQ(platform::profile::GetString("ZAHLENFINDER", "FAKTOREN", "", gHauptIni), "1;1;1;1;1;1;1;1;1;1;1;1;1");
    EXPECT_EQ(platform::profile::GetString("ZAHLENFINDER", "WERTUNG", "", gHauptIni), "1;1;0;1;1;1;1;1;1;1;1;1;1");
}

} // namespace

namespace {

// An option panel opened with S ticks the result rows whose values lie within the ranges given and
// hands their lists on as the choice. The test writes no files for the three lists: names come
// from the rows, the folder from File1.
TEST_F(TipListWindow, PresetsTickAndChooseTheListsInTheirRanges)
{
    WriteFile(listPath("Tippvergleich.txt"), "A.qxt;50;0;1.234;01/02;0;0;0;0;0;0;0;0;0;0;0;0;0;;5\r\n"
                                             "B.qxt;50;0;999;01/02;0;0;0;0;0;0;0;0;0;0;0;0;0;;7\r\n"
                                             "C.qxt;50;0;2.000;01/02;0;0;0;0;0;0;0;0;0;0;0;0;0;;9\r\n");
    auto w = open();
    w->FillResultGrid(listPath("Tippvergleich.txt"));
    // The key goes to the grid's inner view, where the grid takes its keys.
    key(ctl::Named<ui::Grid>(*w, "Grid1")->View(), Qt::Key_S, "s");
    ASSERT_TRUE(ctl::Named<QWidget>(*w, "PicSelectOptions")->isVisible());
    ctl::At<ui::Frame>(*w, "sevFrameOption", 4)->ScriptSet("1");
    EXPECT_TRUE(ctl::At<QLineEdit>(*w, "txtRange", 4)->isEnabled());
    // The numbers are typed without a dot while the rows show 1.234 and 2.000, so both forms have
    // to be compared as numbers. The upper end belongs to the range: C with 2.000 is chosen, B
    // with 999 is not.
    ctl::At<QLineEdit>(*w, "txtRange", 4)->setText("1000 - 2000");
    ctl::At<ui::Frame>(*w, "sevFrameOption", 15)->ScriptSet("1");
    ctl::At<QLineEdit>(*w, "txtRange", 15)->setText("100");  // no "-": the option drops out
    ctl::At<QPushButton>(*w, "cmdButton", 12)->click();
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "PicSelectOptions")->isVisible());
    // The option without a usable range is switched off while the rows are checked, so C is judged
    // by option 4 alone although its 9 has nothing to do with 100.
    EXPECT_EQ(ctl::At<ui::Frame>(*w, "sevFrameOption", 15)->Value(), 0);
    // the first row met the broken option; B lies outside the rows' range
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(1, 23));
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(2, 23));
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(3, 23));
    EXPECT_EQ(gTipplistenAuswahl, (std::vector<std::string>{ctl::Named<ui::FileList>(*w, "File1")->Path().toStdString() + "/C.qxt", ""}));

    // fewer than two result rows: S does nothing
    ctl::Named<ui::Grid>(*w, "Grid1")->Clear();
    key(ctl::Named<ui::Grid>(*w, "Grid1")->View(), Qt::Key_S, "s");
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "PicSelectOptions")->isVisible());
}

// EinzelListe names the chosen list only while exactly one is chosen. With the separate evaluation
// on, a second choice clears all of them and locks the run button until one list is chosen again.
TEST_F(TipListWindow, SingleEvaluationKeepsOneListChosen)
{
    WriteRows(listPath("A.qxt"), {Row({1, 2, 3, 4, 5})});
    WriteRows(listPath("B.qxt"), {Row({1, 2, 3, 4, 5})});
    WriteFile(listPath("Tippvergleich.txt"), "A.qxt;50;0;1;01/02;0;0;0;0;0;0;0;0;0;0;0;0;0;;5\r\n");
    auto w = open();
    select(*w, {"A.qxt"});
    EXPECT_EQ(w->EinzelListe(), "A.qxt");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    select(*w, {"A.qxt", "B.qxt"});
    EXPECT_EQ(w->EinzelListe(), "");
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    // A click on a disabled check box does nothing in Qt, so the test has to stop here if
    // chkPseudo did not enable it.
    ASSERT_TRUE(ctl::Named<QCheckBox>(*w, "chkEinzelauswertung")->isEnabled());
    w->FillResultGrid(listPath("Tippvergleich.txt"));
    ctl::Named<QCheckBox>(*w, "chkEinzelauswertung")->click();  // two lists chosen: none stays
    EXPECT_FALSE(ctl::Named<ui::FileList>(*w, "File1")->Selected(0) || ctl::Named<ui::FileList>(*w, "File1")->Selected(1));
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    // The grid was filled just before the click, so no rows now means that switching the mode
    // cleared it.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 0);
    select(*w, {"A.qxt"});
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    ctl::Named<ui::FileList>(*w, "File1")->ScriptSelect(1);  // a second one: every choice goes again
    EXPECT_FALSE(ctl::Named<ui::FileList>(*w, "File1")->Selected(0) || ctl::Named<ui::FileList>(*w, "File1")->Selected(1));
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    // the separate evaluation names its pseudo draws in the first column
    w->FillResultGrid(listPath("Tippvergleich.txt"));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Column(1).caption, QString::fromUtf8("z1 z2 z3 z4 z5  €1 €2"));
}

// The result grid and the pseudo-draw list keep their column widths apart: a
// change to one never overwrites the other's, and both come back on reopening.
TEST_F(TipListWindow, ResultGridAndPseudoListKeepTheirOwnColumnWidths)
{
    WriteFile(listPath("Tippvergleich.txt"), "a.qxt;50;0;10;01/02;1;0;0;0;0;0;0;0;0;0;0;0;0;;1\r\n");
    using platform::profile::GetString;
    int result = 0, pseudo = 0, pseudoOther = 0;
    {
        auto w = open();
        w->FillResultGrid(listPath("Tippvergleich.txt"));
        // The width is set by code and the signal then sent by hand, which takes the place of a
        // user dragging the column edge; the signal is what leads to storing.
        ctl::Named<ui::Grid>(*w, "Grid1")->SetColumnWidthTwips(4, 2400);
        emit ctl::Named<ui::Grid>(*w, "Grid1")->ColumnWidthChanged(4);
        // The width is read back instead of expecting 2400 exactly, so the later comparison holds
        // even if the grid rounds it.
        result = ctl::Named<ui::Grid>(*w, "Grid1")->ColumnWidthTwips(4);
        const std::string stored = GetString("Tippvergleich", "ColWidths", "", gControlsIni);
        // If nothing had been stored, the later check that the entry is unchanged would compare
        // two empty texts and prove nothing.
        ASSERT_FALSE(stored.empty());

        ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
        ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Cols(), 8);
        // Column 5 is never changed by the test. Its width shows later that storing column 3
        // leaves its neighbours as they were.
        pseudoOther = ctl::Named<ui::Grid>(*w, "Grid2")->ColumnWidthTwips(5);
        ctl::Named<ui::Grid>(*w, "Grid2")->SetColumnWidthTwips(3, 1800);
        emit ctl::Named<ui::Grid>(*w, "Grid2")->ColumnWidthChanged(3);
        pseudo = ctl::Named<ui::Grid>(*w, "Grid2")->ColumnWidthTwips(3);
        EXPECT_EQ(GetString("Tippvergleich", "ColWidths", "", gControlsIni), stored);
        // a reload makes the columns anew with the widths kept
        w->Pseudo()->Load({});
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->ColumnWidthTwips(3), pseudo);
        w->close();
    }
    // The first window was closed and left its scope, so these widths can only come from what was
    // stored.
    auto w = open();
    if (!ctl::Named<QCheckBox>(*w, "chkPseudo")->isChecked())
        ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Cols(), 8);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->ColumnWidthTwips(3), pseudo);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->ColumnWidthTwips(5), pseudoOther);
    // Grid1 is filled before its width is checked, as in the first window, so the stored width
    // must also survive the filling.
    w->FillResultGrid(listPath("Tippvergleich.txt"));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->ColumnWidthTwips(4), result);
}

} // namespace

} // namespace test_TippsVergleichen_cases
