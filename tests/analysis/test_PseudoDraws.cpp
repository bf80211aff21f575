// Pseudo draws in both comparison windows, driven offscreen: the list kept
// in its text file at every change, loading old and numbered lists, the
// question before deleting, open and save, a tip list as pseudo draws and
// its inversion, the generator panel of the tip-list comparison, and a save
// that cannot be written.
#include "ComparisonFolder.h"
#include "WindowControls.h"
#include "ListRows.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include "analysis/PseudoListe.h"
#include "analysis/tiplistcompare/PseudoWZ.h"
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/TipListInvert.h"
#include "core/Zahlenwahl.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/WorkFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_PseudoDraws_cases {
using analysis::TippsVergleichen;
using analysis::TippsVergleichen2;
using platform::modal::TestResponder;

namespace {

// Fixture for both comparison windows on a Eurojackpot setup. The tests reach widgets by object
// name through ctl::Named and ctl::At, so the same helpers serve TippsVergleichen and
// TippsVergleichen2, and renaming a widget breaks tests rather than the build. Dialogs are
// answered from the TestResponder queue and checked afterwards in the modal log.
class PseudoDraws : public ComparisonFolderTest {
protected:
    void SetUp() override
    {
        ComparisonFolderTest::SetUp();
        Eurojackpot();
    }
    template <class W>
    std::unique_ptr<W> open()
    {
        return OpenWindow<W>();
    }
    // The index is the position in btnCommand. In both windows 0 adds a row, 1 deletes the
    // selected ones, 3 saves and 4 opens a text list. Button 2 differs: it opens a tip list in
    // TippsVergleichen2 but the generator panel in TippsVergleichen, where button 5 loads the tip
    // list instead.
    template <class W>
    static QPushButton* btn(W& w, int i)
    {
        return w.Pseudo()->btnCommand[static_cast<size_t>(i)];
    }
    // Grid rows and columns count from 1, and column 1 is the row number, so the drawn numbers
    // begin at the second field. Empty cells stay visible as empty fields: a row with five numbers
    // and two blanks ends in "||".
    static std::vector<std::string> rows(const ui::Grid& g)
    {
        std::vector<std::string> out;
        for (int r = 1; r <= g.Rows(); ++r) {
            std::string s;
            for (int c = 1; c <= g.Cols(); ++c)
                s += (c > 1 ? "|" : "") + g.CellText(r, c).toStdString();
            out.push_back(s);
        }
        return out;
    }
    std::string standard() { return home() + "/PseudoTipps/Pseudoziehungen.txt"; }
    // PseudoTipps on a small disk, the standard list in it with two rows
    std::unique_ptr<SmallDisk> pseudoDisk()
    {
        // The list is written only once the disk is mounted, so a caller has to test Mounted()
        // before relying on the two rows. The caller also has to keep the returned pointer for as
        // long as it uses the folder.
        auto disk = std::make_unique<SmallDisk>(home() + "/PseudoTipps", 256 * 1024);
        if (disk->Mounted())
            WriteFile(standard(), "1;05;11;23;38;47;02;09\r\n2;03;08;19;27;44;05;07\r\n");
        return disk;
    }
    // In a fresh window W with the list shown, act() under each way `fixed`
    // cannot be written: one box naming it and the reason, the folder as it
    // was.
    template <class W>
    void refusedWrites(SmallDisk& disk, const std::string& fixed, const std::function<void(W&)>& prepare,
                       const std::function<void(W&)>& act)
    {
        // Each kind of block gets its own window, which reads the list anew. The two-row check
        // therefore also shows that the previous refused write left the file complete.
        const std::string platte = home() + "/PseudoTipps";
        for (const WriteBlock& sperrung : WriteBlocks(disk, fixed)) {
            SCOPED_TRACE(sperrung.what);
            auto w = open<W>();
            ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
            ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 2);
            if (prepare)
                prepare(*w);
            // Taken after prepare() and before the block, so the comparison at the end covers
            // act() alone. The log is removed here for the same reason: boxes raised during
            // preparation would spoil the count of one.
            const auto davor = FolderFiles(platte);
            fs::remove(tmp("modal.log"));
            // UnderBlock reports whether the block could be put in place; without it act() proves
            // nothing. A failing ASSERT leaves only this helper, so the calling test goes on with
            // its next change.
            const bool gesperrt = UnderBlock(disk, sperrung, [&] { act(*w); });
            ASSERT_TRUE(gesperrt) << "the file system keeps no immutable flag";
            // An empty queue means that every answer act() pushed was used, so no expected box
            // failed to appear.
            EXPECT_EQ(TestResponder::Pending(), 0u);
            const std::string log = modalLog();
            EXPECT_EQ(Occurrences(log, "msgbox\tFEHLER\t"), 1u) << log;
            // The log keeps each box on one line, with a line break in the text written as a
            // backslash and an n, hence the doubled backslashes here.
            EXPECT_NE(log.find("msgbox\tFEHLER\tDie Pseudofile konnte nicht gespeichert werden.\\n" + fixed + "\\n" +
                               sperrung.reason),
                      std::string::npos)
                << log;
            EXPECT_EQ(FolderFiles(platte), davor);
        }
    }
};

TEST_F(PseudoDraws, EveryChangeIsWrittenAtOnce)
{
    auto w = open<TippsVergleichen2>();
    ASSERT_FALSE(fs::exists(standard()));
    // Showing the empty list must not create its file. The file first appears when a cell is
    // changed, which the checks on both sides of this step pin down.
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    EXPECT_TRUE(ctl::Named<QGroupBox>(*w, "framePseudo")->isVisibleTo(w.get()));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Cols(), 8);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(2), "0");
    EXPECT_FALSE(fs::exists(standard()));

    btn(*w, 0)->click();
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->CellText(1, 1), "1");
    ctl::Named<ui::Grid>(*w, "Grid2")->EndEdit();
    // digits only: a letter is dropped
    ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(1, 2, "a1");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->CellText(1, 2), "1");
    // Columns 2 to 6 receive 5, 12, 19, 26 and 33 (for c = 2, 2 * 7 - 9 = 5), and the 5 replaces
    // the 1 typed before. The file then holds these five only: the row number is not written, and
    // the empty columns 7 and 8 leave no trailing semicolons.
    for (int c = 2; c <= 6; ++c)
        ASSERT_TRUE(ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(1, c, QString::number(c * 7 - 9)));
    EXPECT_EQ(ReadFile(standard()), "5;12;19;26;33\r\n");
    btn(*w, 0)->click();
    ctl::Named<ui::Grid>(*w, "Grid2")->EndEdit();
    ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(2, 2, "3");
    ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(2, 4, "25");
    ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(2, 8, "9");
    // Gaps before the last filled cell are kept, so each number stays in its column on reloading.
    // With columns 2, 4 and 8 filled, the second row becomes seven fields, four of them empty.
    EXPECT_EQ(ReadFile(standard()), "5;12;19;26;33\r\n3;;25;;;;9\r\n");

    // ten rows number themselves 01..10 at the next write
    for (int i = 3; i <= 10; ++i) {
        btn(*w, 0)->click();
        ctl::Named<ui::Grid>(*w, "Grid2")->EndEdit();
        ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(i, 2, QString::number(i));
    }
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->CellText(1, 1), "01");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->CellText(10, 1), "10");

    // the question before deleting; No keeps rows and file
    const std::string before = ReadFile(standard());
    ctl::Named<ui::Grid>(*w, "Grid2")->ClearSelection();
    for (int r : {2, 4, 6})
        ctl::Named<ui::Grid>(*w, "Grid2")->SelectRow(r);
    // The answer has to be queued before the click, because the box opens and closes inside
    // click(). Where one click raises several dialogs, their answers are queued in the order in
    // which they appear.
    TestResponder::Push("msgbox No");
    btn(*w, 1)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 10);
    EXPECT_EQ(ReadFile(standard()), before);
    EXPECT_NE(modalLog().find("Achtung!\\nEs sind 3 Pseudoziehungen selektiert.\\n\\nAlle selektierten "
                              "Pseudoziehungen löschen?"),
              std::string::npos)
        << modalLog();
    TestResponder::Push("msgbox Yes");
    btn(*w, 1)->click();
    // Deleting rows 2, 4 and 6 of ten leaves seven, and the numbers are given afresh without the
    // leading zero, since seven needs one digit only.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 7);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->CellText(7, 1), "7");
    EXPECT_EQ(platform::SplitLines(ReadFile(standard())).size(), 7u);
    ctl::Named<ui::Grid>(*w, "Grid2")->ClearSelection();
    ctl::Named<ui::Grid>(*w, "Grid2")->SelectRow(1);
    TestResponder::Push("msgbox Yes");
    btn(*w, 1)->click();
    EXPECT_NE(modalLog().find("Pseudoziehung löschen?"), std::string::npos);
    // After the first deletion the old row 3 stands second. Removing row 1 brings it to the front,
    // and its line is just "3" because only its first number was typed.
    EXPECT_EQ(platform::SplitLines(ReadFile(standard())).front(), "3");

    // a file that cannot be written says so and keeps the rows
    ctl::Named<ui::Grid>(*w, "Grid2")->EndEdit();
    fs::remove(standard());
    // A folder at each name the work file could take makes the write fail even for a user whom
    // file permissions would not stop.
    for (const std::string& name : platform::WorkFile::NamesFor(standard()))
        fs::create_directories(name);
    TestResponder::Push("msgbox OK");
    ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(1, 3, "44");
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Die Pseudofile konnte nicht gespeichert werden.");
    // The typed value stays in the grid although nothing reached the disk, so the input is not
    // lost with the failed write.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->CellText(1, 3), "44");
}

TEST_F(PseudoDraws, OldAndNumberedListsLoseNoNumber)
{
    fs::create_directories(home() + "/PseudoTipps");
    std::string numbered;
    // Each line has eight fields, one more than a draw needs. The leading one is the row number,
    // padded to two digits as a list of ten or more rows shows it.
    for (int i = 1; i <= 12; ++i)
        numbered += (i < 10 ? "0" : "") + std::to_string(i) + ";05;11;23;38;47;02;09\r\n";
    WriteFile(standard(), numbered);
    auto w = open<TippsVergleichen>();
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 12);
    // The first field, 01, is dropped and 05 lands in column 2. Column 1 reads "1" and not "01"
    // because loading numbers the rows plainly; the padding comes with the next write.
    EXPECT_EQ(rows(*ctl::Named<ui::Grid>(*w, "Grid2")).front(), "1|05|11|23|38|47|02|09");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "ZeilenNr. im Pseudotipp wird gelöscht!");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(2), "12");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(6), "Pseudoziehungen.txt");

    // lines of seven fields keep them all; Öffnen of another list
    WriteFile(home() + "/PseudoTipps/Sieben.txt", "01;05;11;23;38;47;02\n02;03;08;19;27;44;05\n");
    TestResponder::Push("open " + home() + "/PseudoTipps/Sieben.txt");
    btn(*w, 4)->click();
    EXPECT_EQ(w->PseudoDatei(), home() + "/PseudoTipps/Sieben.txt");
    // The leading 01 and 02 look like row numbers, but a line of seven fields has no room for one.
    // They are kept as drawn numbers in column 2, and the grid puts its own 1 and 2 in front.
    EXPECT_EQ(rows(*ctl::Named<ui::Grid>(*w, "Grid2")),
              (std::vector<std::string>{"1|01|05|11|23|38|47|02", "2|02|03|08|19|27|44|05"}));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(1), "Sieben.txt");

    // an empty file leaves the list as it was, with the hint
    WriteFile(home() + "/PseudoTipps/Leer.txt", "");
    TestResponder::Push("open " + home() + "/PseudoTipps/Leer.txt");
    btn(*w, 4)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 2);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5),
              "Öffnen Sie eine Pseudo-Textdatei um eigene Pseudoziehungen eingeben zu können!");
    // a cancelled Öffnen writes later changes nowhere
    TestResponder::Push("cancel");
    // Cancelling clears the file name but not the rows. The grid can still be edited afterwards,
    // and Sieben.txt must keep its bytes, line ends included.
    btn(*w, 4)->click();
    EXPECT_EQ(w->PseudoDatei(), "");
    ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(1, 2, "7");
    EXPECT_EQ(ReadFile(home() + "/PseudoTipps/Sieben.txt"), "01;05;11;23;38;47;02\n02;03;08;19;27;44;05\n");

    // Speichern writes the list under the new name and shows it
    TestResponder::Push("save " + home() + "/PseudoTipps/Neu.txt");
    btn(*w, 3)->click();
    // The edited cell is written as typed, 7 without a zero, while untouched cells keep their 01
    // style. Line ends become CRLF even though the rows came from a file with bare line feeds.
    EXPECT_EQ(ReadFile(home() + "/PseudoTipps/Neu.txt"), "7;05;11;23;38;47;02\r\n02;03;08;19;27;44;05\r\n");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 2);
    // never a tip list as text
    TestResponder::Push("save " + listPath("L.qxt"));
    TestResponder::Push("msgbox OK");
    btn(*w, 3)->click();
    EXPECT_FALSE(fs::exists(listPath("L.qxt")));
    EXPECT_NE(modalLog().find("Die Pseudofile konnte nicht gespeichert werden."), std::string::npos);
}

TEST_F(PseudoDraws, FrameGrowsOverTheListsFromSixRows)
{
    fs::create_directories(home() + "/PseudoTipps");
    // Five rows, one short of the limit: the first Enter event must leave the height alone. The
    // row added by button 0 is the sixth, and the same event then enlarges the frame.
    WriteFile(standard(), "1;2;3;4;5\r\n1;2;3;4;6\r\n1;2;3;4;7\r\n1;2;3;4;8\r\n1;2;3;4;9\r\n");
    auto w = open<TippsVergleichen2>();
    w->resize(1200, 900);
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    const int small = ctl::Named<QGroupBox>(*w, "framePseudo")->height();
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    // sendEvent delivers at once, so the height can be read on the next line without running the
    // event loop or moving a real pointer.
    QApplication::sendEvent(ctl::Named<QGroupBox>(*w, "framePseudo"), &enter);
    EXPECT_EQ(ctl::Named<QGroupBox>(*w, "framePseudo")->height(), small);
    btn(*w, 0)->click();
    ctl::Named<ui::Grid>(*w, "Grid2")->EndEdit();
    QApplication::sendEvent(ctl::Named<QGroupBox>(*w, "framePseudo"), &enter);
    EXPECT_GT(ctl::Named<QGroupBox>(*w, "framePseudo")->height(), small * 2);
    // In the enlarged frame the buttons are laid out anew, with the one for adding below the one
    // for deleting.
    EXPECT_GT(btn(*w, 0)->y(), btn(*w, 1)->y());
    QApplication::sendEvent(ctl::Named<QGroupBox>(*w, "framePseudo"), &leave);
    EXPECT_LT(ctl::Named<QGroupBox>(*w, "framePseudo")->height(), small * 2);
}

// A tip list as pseudo draws: counted directly, or through its complement
// with the counts turned round, which gives the same numbers.
TEST_F(PseudoDraws, TipListAndItsInversionCountAlike)
{
    // R.qxt holds the rows to be checked and P.QXT the pseudo draws. P.QXT names one combination
    // twice on purpose, as that is where direct and inverse counting part.
    WriteRows(listPath("R.qxt"), {RowOf({1, 2, 3, 4, 5}), RowOf({1, 2, 3, 40, 41}), RowOf({20, 21, 22, 23, 24})});
    WriteRows(listPath("P.QXT"), {RowOf({1, 2, 3, 4, 6}), RowOf({1, 2, 3, 4, 6}), RowOf({20, 21, 22, 30, 31}),
                                  RowOf({1, 2, 3, 4, 5})});
    auto w = open<TippsVergleichen2>();
    ctl::Named<ui::FileList>(*w, "File1")->Refresh();
    for (int i = 0; i < ctl::Named<ui::FileList>(*w, "File1")->ListCount(); ++i)
        if (ctl::Named<ui::FileList>(*w, "File1")->List(i) == "R.qxt") {
            ctl::Named<ui::FileList>(*w, "File1")->onMouseDown(Qt::LeftButton);
            ctl::Named<ui::FileList>(*w, "File1")->ScriptSelect(i);
        }
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    TestResponder::Push("open " + listPath("P.QXT"));
    btn(*w, 2)->click();
    EXPECT_EQ(w->PseudoList(), listPath("P.QXT"));
    EXPECT_FALSE(w->PseudoListInverted());
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(1), "P.QXT");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(2), "4");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Tipp als Pseudoziehungen geladen.");
    // Reads columns 5 to 8 of the three result rows into one flat list of twelve, four values for
    // each row.
    auto counts = [&] {
        std::vector<std::string> v;
        for (int r = 1; r <= 3; ++r)
            for (int c = 5; c <= 8; ++c)
                v.push_back(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, c).toStdString());
        return v;
    };
    // Row 1, 1 2 3 4 5, meets itself once and 1 2 3 4 6 twice: one five, two fours, no three,
    // three wins. Row 2 shares 1 2 3 with three draws, and row 3 shares 20 21 22 with one.
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    // 5+0, 4+0, 3+0, Gewinne of each row; every record counts
    EXPECT_EQ(counts(), (std::vector<std::string>{"1", "2", "0", "3", "0", "0", "3", "3", "0", "0", "1", "1"}));

    ASSERT_TRUE(w->InvertPseudoTipList(listPath("P.QXT")));
    EXPECT_EQ(w->PseudoList(), listPath("P.tmp"));
    EXPECT_TRUE(w->PseudoListInverted());
    // Five out of 50 gives 2,118,760 combinations. P.QXT has four rows but three distinct ones, so
    // the complement holds 2,118,757.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "2.118.757 Inverstipps erzeugt.");
    // For row 1 there are 5 * 45 = 225 combinations sharing exactly four numbers. The complement
    // lacks one of them, 1 2 3 4 6, so 225 - 224 = 1 where the direct count gave 2. Wins fall from
    // 3 to 2 accordingly.
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    // through the complement each distinct combination counts once
    EXPECT_EQ(counts(), (std::vector<std::string>{"1", "1", "0", "2", "0", "0", "2", "2", "0", "0", "1", "1"}));

    // Öffnen of a text list ends the inverse counting
    TestResponder::Push("cancel");
    btn(*w, 4)->click();
    EXPECT_FALSE(w->PseudoListInverted());
}

// A pseudo list of more than half of all combinations: without a repeat the
// question comes, and "Ja" and "Nein" count alike; with repeats it does not
// come (its complement would count each combination once), and every pseudo
// draw counts. Both against the plain count of every row and pseudo draw.
TEST_F(PseudoDraws, AnsweringTheInversionQuestionChangesNoCount)
{
    const std::vector<TippSatz> tips = {RowOf({1, 2, 3, 4, 5}), RowOf({1, 2, 3, 40, 41}), RowOf({2, 3, 20, 21, 22}),
                                        RowOf({4, 5, 6, 7, 50})};
    WriteRows(listPath("R.qxt"), tips);
    // One row above the limit, so size alone would bring the question. What differs between the
    // cases is whether the list has repeats and which answer is given.
    const InversionLists lists(TipListInvert::kRatsamAb + 1);
    for (const InversionCase& c : lists.Cases()) {
        SCOPED_TRACE(c.what);
        WriteRows(listPath("P.qxt"), *c.pseudo);
        // Removes the complement left by the case before, so that each case starts without one.
        // The log goes too, since the question is looked for in it.
        fs::remove(listPath("P.tmp"));
        fs::remove(tmp("modal.log"));
        auto w = open<TippsVergleichen2>();
        auto* files = ctl::Named<ui::FileList>(*w, "File1");
        files->Refresh();
        for (int i = 0; i < files->ListCount(); ++i)
            if (files->List(i) == "R.qxt") {
                files->onMouseDown(Qt::LeftButton);
                files->ScriptSelect(i);
            }
        ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
        TestResponder::Push("open " + listPath("P.qxt"));
        // Queued even where no question is expected. An answer still pending after the click then
        // proves that none was asked, and Clear() drops it so that it cannot answer a later box.
        TestResponder::Push(c.answer);
        btn(*w, 2)->click();
        EXPECT_EQ(TestResponder::Pending(), c.asked ? 0u : 1u);
        TestResponder::Clear();
        EXPECT_EQ(modalLog().find("Invertierung ratsam.") != std::string::npos, c.asked) << modalLog();
        // Only a question that was both asked and answered with Yes may switch to inverse
        // counting. A Yes left in the queue must not.
        EXPECT_EQ(w->PseudoListInverted(), std::string(c.answer) == "msgbox Yes" && c.asked);
        ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
        for (int r = 1; r <= static_cast<int>(tips.size()); ++r) {
            // The expected values come from comparing the tip with each pseudo draw directly,
            // independent of the window's own counting. Grid rows start at 1 and the vector at 0,
            // hence the r - 1.
            const auto want = PlainCounts(tips[static_cast<size_t>(r - 1)], *c.pseudo);
            const auto* g = ctl::Named<ui::Grid>(*w, "Grid1");
            EXPECT_EQ(Digits(g->CellText(r, 5).toStdString()) + "/" + Digits(g->CellText(r, 6).toStdString()) + "/" +
                          Digits(g->CellText(r, 7).toStdString()),
                      std::to_string(want[0]) + "/" + std::to_string(want[1]) + "/" + std::to_string(want[2]))
                << "row " << r;
        }
    }
}

TEST_F(PseudoDraws, LargeListBringsTheQuestionAndAFailedInversionKeepsIt)
{
    // 1,059,401 empty records: worth inverting, but no row is a combination
    const std::string big = listPath("Gross.qxt");
    WriteFile(big, "");
    // A record takes 24 bytes, so the file grows to 25,425,624 bytes, which the window counts as
    // 1,059,401 rows. resize_file fills the new part with zeros, sparing the test from writing a
    // million rows.
    fs::resize_file(big, uint64_t{1059401} * 24);
    auto w = open<TippsVergleichen2>();
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    TestResponder::Push("open " + big);
    TestResponder::Push("msgbox Yes");
    btn(*w, 2)->click();
    EXPECT_NE(modalLog().find("Invertierung ratsam.\tDie Reihenanzahl des gewählten Pseudotipps beträgt: "
                              "1.059.401\\nAb 1.059.400 Tippreihen ist es zeitlich vorteilhaft"),
              std::string::npos)
        << modalLog();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Fehler beim Invertieren der Pseudo-Tippliste");
    EXPECT_FALSE(w->PseudoListInverted());
    // After the failure the window still works with the list itself, counted directly, and no
    // half-made complement remains beside it.
    EXPECT_EQ(w->PseudoList(), big);
    EXPECT_FALSE(fs::exists(listPath("Gross.tmp")));
}

TEST_F(PseudoDraws, GeneratorDistributesMixesAndSaves)
{
    auto w = open<TippsVergleichen>();
    ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
    // With an open list named, the panel starts from the current number selection: 3 and 50 are
    // marked with an X and appear in the text field without their zeros. The name is taken back
    // once this has been checked.
    testenv::NameOpenList(listPath("Offen.qxt"), testenv::OpenCompanion());
    SetzeZahlenwahl(Zahlenwahl("03 50", ""));
    btn(*w, 2)->click();
    auto* p = dynamic_cast<analysis::PseudoWZ*>(ctl::Named<QWidget>(*w, "picPseudoWZ"));
    ASSERT_TRUE(p && p->isVisibleTo(w.get()));
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    EXPECT_EQ(ctl::At<QLabel>(*p, "lZahl", 3)->text(), "X");
    EXPECT_EQ(ctl::At<QLabel>(*p, "lZahl", 4)->text(), "04");
    EXPECT_EQ(ctl::Named<QLineEdit>(*p, "txtWZ")->text(), "3 50");
    testenv::NameOpenList("", testenv::OpenCompanion());

    // typed with a number outside and a repeat: red, then cleaned on leaving
    ctl::Named<QLineEdit>(*p, "txtWZ")->setText("5 5 60 7");
    // QLineEdit emits textEdited only for input by the user, not for setText, so the test emits it
    // itself. The same holds for editingFinished below, which triggers the cleaning: 60 lies
    // outside 1 to 50 and the second 5 is a repeat, leaving "5 7".
    emit ctl::Named<QLineEdit>(*p, "txtWZ")->textEdited(ctl::Named<QLineEdit>(*p, "txtWZ")->text());
    EXPECT_TRUE(ctl::Named<QLineEdit>(*p, "txtWZ")->styleSheet().contains("255, 0, 0"));
    emit ctl::Named<QLineEdit>(*p, "txtWZ")->editingFinished();
    EXPECT_EQ(ctl::Named<QLineEdit>(*p, "txtWZ")->text(), "5 7");
    EXPECT_EQ(ctl::At<QLabel>(*p, "lZahl", 5)->text(), "X");
    EXPECT_EQ(ctl::At<QLabel>(*p, "lZahl", 3)->text(), "3");

    ctl::Named<QLineEdit>(*p, "txtWZ")->setText("3 9 14 22 31 40 47 50 1 2");
    EXPECT_TRUE(ctl::At<QPushButton>(*p, "btnPseudo", 1)->isEnabled());
    p->ShowDistributionInfo();
    EXPECT_TRUE(ctl::Named<QPlainTextEdit>(*p, "txtInfo")->toPlainText().contains("Es werden 10 Pseudo-Ziehungsreihen erzeugt."));
    // Ten numbers give ten rows of five. The first row is the first five numbers as typed; the
    // tenth is the last number, 2, with the first four, 3 9 14 22, sorted to 02 03 09 14 22.
    ctl::At<QPushButton>(*p, "btnPseudo", 1)->click();
    ASSERT_EQ(ctl::Named<QListWidget>(*p, "lstRows")->count(), 10);
    EXPECT_EQ(ctl::Named<QListWidget>(*p, "lstRows")->item(0)->text(), "03 09 14 22 31 ");
    EXPECT_EQ(ctl::Named<QListWidget>(*p, "lstInfo")->item(0)->text(), "10 Reihen erzeugt");
    // Generated rows stay in the panel until this button takes them over into the grid. That
    // counts as a change of the list, so the standard file is written at once.
    ctl::At<QPushButton>(*p, "btnPseudo", 0)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 10);
    EXPECT_EQ(rows(*ctl::Named<ui::Grid>(*w, "Grid2"))[9], "10|02|03|09|14|22||");
    EXPECT_EQ(platform::SplitLines(ReadFile(standard())).front(), "03;09;14;22;31");

    // a run that needs more rows than eight numbers allow is refused
    ctl::Named<QLineEdit>(*p, "txtWZ")->setText("3 9 14 22 31 40 47 50");
    // Eight numbers allow 56 different rows of five, the number looked for in the box. The run
    // with 2 below yields 16 rows, eight for each unit; at that rate 8 would need 64.
    ctl::Named<QLineEdit>(*p, "txtMischAnz")->setText("8");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*p, "btnPseudo", 4)->click();
    EXPECT_NE(modalLog().find("56"), std::string::npos) << modalLog();
    EXPECT_EQ(ctl::Named<QListWidget>(*p, "lstRows")->count(), 0);

    ctl::Named<QLineEdit>(*p, "txtMischAnz")->setText("2");
    ctl::At<QPushButton>(*p, "btnPseudo", 4)->click();
    EXPECT_TRUE(p->MischenKomplett());
    EXPECT_EQ(p->Reihen().size(), 16u);
    EXPECT_EQ(ctl::Named<QListWidget>(*p, "lstRows")->count(), 16);
    EXPECT_TRUE(fs::exists(home() + "/PseudoTipps/Doppelt.txt"));

    // saved after the run: its rows, and the repeats log renamed
    TestResponder::Push("save " + home() + "/PseudoTipps/Test.txt");
    // Saves the 16 mixed rows although they were not taken over with button 0; the grid shows them
    // afterwards.
    btn(*w, 3)->click();
    const auto saved = platform::SplitLines(ReadFile(home() + "/PseudoTipps/Test.txt"));
    ASSERT_EQ(saved.size(), 16u);
    // Five numbers of two digits and four semicolons make 14 characters, so the padding is kept
    // and no trailing separators are written.
    EXPECT_EQ(saved[0].size(), 14u);
    EXPECT_EQ(saved[0][2], ';');
    EXPECT_TRUE(fs::exists(home() + "/PseudoTipps/TestD.txt"));
    EXPECT_FALSE(fs::exists(home() + "/PseudoTipps/Doppelt.txt"));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 16);
    // a second save, over the first, finds no log to rename
    TestResponder::Push("save " + home() + "/PseudoTipps/Test.txt");
    // Two answers for one click: Yes to replacing Test.txt, then OK for the error box that follows
    // because Doppelt.txt was already renamed by the first save.
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    btn(*w, 3)->click();
    EXPECT_NE(modalLog().find("FEHLER\tDie Pseudofile konnte nicht gespeichert werden."), std::string::npos)
        << modalLog();

    // Closing the panel gives the list's buttons back.
    ctl::At<QPushButton>(*p, "btnPseudo", 3)->click();
    EXPECT_FALSE(p->isVisibleTo(w.get()));
    EXPECT_TRUE(btn(*w, 0)->isEnabled());
}

// Speichern onto a disk that takes no more: one box naming the file and the
// reason in words; the folder as it was.
TEST_F(PseudoDraws, ASaveThatCannotBeWrittenNamesTheFileOnce)
{
    auto platz = pseudoDisk();
    if (!platz->Mounted())
        GTEST_SKIP() << "no tmpfs: " << platz->Why();
    const std::string neu = home() + "/PseudoTipps/Neu.txt";
    // The target has to exist beforehand: its old content shows that a failed save leaves it
    // alone, and it makes the full disk case reach the question about replacing.
    WriteFile(neu, "alt\r\n");
    // a full disk fails the write the user agreed to; a read-only disk or an
    // immutable file is refused before the question
    const std::map<std::string, std::string> box = {
        {"a full disk", "msgbox\tPseudo-Tippliste speichern\t" + neu + "\\n"},
        {"a read-only disk", "msgbox\tPseudo-Tippliste speichern\t" + neu +
                                 "\\nDie Datei ist auf einem schreibgeschützten Datenträger und wird nicht ersetzt."},
        {"an immutable file",
         "msgbox\tPseudo-Tippliste speichern\t" + neu + "\\nDie Datei ist unveränderlich und wird nicht ersetzt."},
    };
    for (const WriteBlock& sperrung : WriteBlocks(*platz, neu)) {
        SCOPED_TRACE(sperrung.what);
        const bool voll = std::string(sperrung.what) == "a full disk";
        auto w = open<TippsVergleichen2>();
        ctl::Named<QCheckBox>(*w, "chkPseudo")->setChecked(true);
        ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 2);
        const std::string pseudo = ReadFile(standard());
        fs::remove(tmp("modal.log"));
        const bool gesperrt = UnderBlock(*platz, sperrung, [&] {
            TestResponder::Push("save " + neu);
            // Only the full disk gets as far as the question, so only there is a Yes queued. In
            // the other cases it would be the first answer for the refusal box, and an OK would
            // stay pending.
            if (voll)
                TestResponder::Push("msgbox Yes");
            TestResponder::Push("msgbox OK");
            btn(*w, 3)->click();
        });
        ASSERT_TRUE(gesperrt) << "the file system keeps no immutable flag";
        EXPECT_EQ(TestResponder::Pending(), 0u);
        const std::string log = modalLog();
        // For the full disk the reason comes from the block itself and is appended here; the other
        // two texts already contain theirs. at() throws for a kind of block without an entry, so a
        // new kind fails the test instead of passing unnoticed.
        EXPECT_NE(log.find(box.at(sperrung.what) + (voll ? sperrung.reason : "")), std::string::npos) << log;
        EXPECT_EQ(Occurrences(log, "msgbox\tPseudo-Tippliste speichern\t" + neu), 1u) << log;
        EXPECT_EQ(ReadFile(neu), "alt\r\n");
        EXPECT_EQ(ReadFile(standard()), pseudo);
    }
}

// Deleting, editing and taking over rows write the list at once; onto a disk
// that takes no more each tells the file and the reason in one box, not only
// in the status panel.
TEST_F(PseudoDraws, AChangeThatCannotBeWrittenNamesTheFileOnce)
{
    auto platz = pseudoDisk();
    if (!platz->Mounted())
        GTEST_SKIP() << "no tmpfs: " << platz->Why();
    struct Change {
        const char* what;
        // prepare runs while the disk can still be written, act under the block. An empty prepare
        // is allowed, since refusedWrites tests it before calling.
        std::function<void(TippsVergleichen&)> prepare, act;
    };
    const Change changes[] = {
        {"deleting", {}, [](TippsVergleichen& w) {
             ctl::Named<ui::Grid>(w, "Grid2")->ClearSelection();
             ctl::Named<ui::Grid>(w, "Grid2")->SelectRow(1);
             // Yes answers the question before deleting, OK the box about the failed write. Both
             // are queued inside act, so they are there for every kind of block.
             TestResponder::Push("msgbox Yes");
             TestResponder::Push("msgbox OK");
             btn(w, 1)->click();
         }},
        {"editing", {}, [](TippsVergleichen& w) {
             TestResponder::Push("msgbox OK");
             ctl::Named<ui::Grid>(w, "Grid2")->TypeCell(1, 3, "44");
         }},
        {"taking over generated rows",
         [](TippsVergleichen& w) {
             // Opening the panel and generating rows belongs to the preparation, because only
             // taking the rows over writes the list file.
             btn(w, 2)->click();
             ctl::Named<QLineEdit>(w, "txtWZ")->setText("3 9 14 22 31 40 47 50 1 2");
             ctl::At<QPushButton>(w, "btnPseudo", 1)->click();
         },
         [](TippsVergleichen& w) {
             TestResponder::Push("msgbox OK");
             ctl::At<QPushButton>(w, "btnPseudo", 0)->click();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        refusedWrites<TippsVergleichen>(*platz, standard(), change.prepare, change.act);
    }
}

TEST_F(PseudoDraws, TipListAsPseudoDrawsInTheListComparison)
{
    WriteRows(listPath("P.QXT"), {RowOf({1, 2, 3, 4, 5}), RowOf({6, 7, 8, 9, 10})});
    auto w = open<TippsVergleichen>();
    // A row already in the grid, tab separated as number, five numbers and two empty cells, stands
    // for a list the user had before the tip list is loaded.
    ctl::Named<ui::Grid>(*w, "Grid2")->AddItem("1\t1\t2\t3\t4\t5\t\t");
    TestResponder::Push("open " + listPath("P.QXT"));
    btn(*w, 5)->click();
    EXPECT_TRUE(ctl::Named<QCheckBox>(*w, "chkPseudo")->isChecked());
    EXPECT_FALSE(ctl::Named<QCheckBox>(*w, "chkOnlyOne")->isEnabled());
    // The tip list's own path is now the current pseudo file. A change written there as text would
    // destroy its records, which is why the bytes are compared after an edit below.
    EXPECT_EQ(w->PseudoDatei(), listPath("P.QXT"));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(2), "2");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Tippliste als Pseudoziehungen geladen.");
    // the list is not filled from it, and a change is not written into it
    const std::string bytes = ReadFile(listPath("P.QXT"));
    btn(*w, 0)->click();
    ctl::Named<ui::Grid>(*w, "Grid2")->EndEdit();
    ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), 2, "9");
    EXPECT_EQ(ReadFile(listPath("P.QXT")), bytes);

    // a list gone before it could be read: the box names it and the reason
    TestResponder::Push("open " + listPath("Weg.qxt"));
    TestResponder::Push("msgbox OK");
    btn(*w, 5)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    // The expected text stops at the opening bracket, so the test does not depend on the detail
    // that follows it.
    EXPECT_NE(modalLog().find("msgbox\tFEHLER\tDie Pseudofile konnte nicht geladen werden.\\n" + listPath("Weg.qxt") +
                              "\\nDatei nicht gefunden ("),
              std::string::npos)
        << modalLog();
}

} // namespace

} // namespace test_PseudoDraws_cases
