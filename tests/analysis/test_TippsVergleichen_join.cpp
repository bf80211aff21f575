// The tip-list comparison window joining its ticked result lists (through the
// twins listing and its cap), copying selected lists into a new one, its file
// list's menu, its HTML reports and its sum protocols, driven offscreen with
// queued answers.
#include "Pdf.h"
#include "WindowControls.h"
#include "SmallDisk.h"
#include "TipListWindow.h"

#include "analysis/tiplistcompare/modTipplistenVerbinden.h"
#include "analysis/tiprowcompare/FormDIALOG.h"
#include "platform/Modal.h"
#include "platform/profile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <map>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_TippsVergleichen_join_cases {
using analysis::FormDIALOG;
using platform::modal::TestResponder;

namespace {

// Fixture for joining and copying whole lists. A test writes its lists, has them evaluated into
// Grid1 and compares the new file with rows it has put through Joined itself. The desktop's
// actions go to shell.log until a test calls realTrash.
class JoinWindow : public TipListWindow {
protected:
    void SetUp() override
    {
        TipListWindow::SetUp();
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_SHELL_LOG");
        TipListWindow::TearDown();
    }
    // The trash as the desktop keeps it, in place of the shell's log: for the
    // last steps of a test, which open nothing.
    void realTrash() { ::unsetenv("TIRVO_SHELL_LOG"); }
    // The content of a file in the desktop's trash. It finds something after realTrash; before
    // that a deletion is just noted in the shell's log.
    std::string trashed(const std::string& name) { return ReadFile(tmp("xdg-data/Trash/files/" + name)); }
    // The lists evaluated as a join's sources are: every line ticked and selected.
    std::unique_ptr<TippsVergleichen> evaluated(const std::vector<std::string>& names)
    {
        auto w = open();
        // Both ends of the evaluated period are set, so the tests do not depend on what the window
        // proposes.
        ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(95);
        ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);
        // The selection is a global and is refilled from scratch for each window. It ends with an
        // empty entry, the same form the window leaves behind when it fills the selection from a
        // join log.
        gTipplistenAuswahl.clear();
        for (const auto& n : names)
            gTipplistenAuswahl.push_back(listPath(n));
        gTipplistenAuswahl.emplace_back();
        w->EvaluateJoinedSourceLists();
        return w;
    }
    // The rows as a join or a copy is expected to save them: filter data, mark and both Euro
    // numbers set to zero, all else kept, including the slip number "S1" in the first row of A.
    // The argument is a copy, so a, b and c stay as written to disk.
    static std::vector<TippSatz> Joined(std::vector<TippSatz> rows)
    {
        for (TippSatz& t : rows) {
            t.FilterFlags = 0;
            t.FilterTreffer = 0;
            t.Markiert = 0;
            t.Eurozahlen[0] = t.Eurozahlen[1] = 0;
        }
        return rows;
    }
    // The records as one block of bytes. A list file holds nothing but its records one after the
    // other, so this can be compared with the file as read.
    static std::string Bytes(const std::vector<TippSatz>& rows)
    {
        return {reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz)};
    }
    // Sends the release of a key without a press. sendEvent delivers at once and leaves the event
    // to the caller, so an event on the stack will do, and the copy with all its boxes is finished
    // when this returns.
    static void release(QWidget* w, int k)
    {
        QKeyEvent e(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Three lists: A holds pair 01-02 in every row, B once, C never.
    void threeLists()
    {
        // The pair 01-02 is in three rows of A and one of B, four in all, and no other pair occurs
        // twice. The Euro numbers 3 and 4 in the first row let a test see that a join clears them.
        a = {Row({1, 2, 3, 4, 5}, 3, 4, "S1"), Row({1, 2, 10, 11, 12}), Row({1, 2, 20, 21, 22})};
        b = {Row({1, 2, 30, 31, 32}), Row({40, 41, 42, 43, 44})};
        c = {Row({5, 15, 25, 35, 45}), Row({6, 16, 26, 36, 46})};
        WriteRows(listPath("P (A).qxt"), a);
        WriteRows(listPath("P (B).qxt"), b);
        WriteRows(listPath("P (C).qxt"), c);
        WriteFile(listPath("P (B).ini"), "[ZAHLENAUSWAHL]\r\nSZ=10\r\n");
    }
    // The rows as written by threeLists, kept as the source of the expected files.
    std::vector<TippSatz> a, b, c;
};

TEST_F(JoinWindow, CapLeavesOutTheListsOverItAndTheJoinMovesTheRest)
{
    threeLists();
    auto w = evaluated({"P (A).qxt", "P (B).qxt", "P (C).qxt"});
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 3);
    // The answers in the order they are asked for: whether to see the twins listing, then the cap
    // with the tolerance behind it, then the box. With tolerance 1 a list goes as soon as it meets
    // a pair above the cap once, so C alone would be left.
    TestResponder::Push("msgbox Yes");  // see the twins listing
    TestResponder::Push("input 3,1");   // 01-02 occurs 4 times: above 3 leaves out A and B
    TestResponder::Push("msgbox OK");   // too low
    w->ButtonClick(10);
    EXPECT_NE(modalLog().find("Maximalwer zu niedrig"), std::string::npos);
    // A cap that is too low ends the attempt without any change: the lines are still there and
    // still ticked.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 3);
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(1, 23));

    // the listing: the most frequent pair first, counts padded to its digits
    ASSERT_GT(ctl::Named<ui::Grid>(*w, "Grid4")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid4")->CellText(1, 1), "1");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid4")->CellText(1, 3), "01-02");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid4")->CellText(1, 5), "4");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid4")->FooterText(1).toInt(), ctl::Named<ui::Grid>(*w, "Grid4")->Rows());
    // Seven rows of five numbers hold 10 pairs each, 70 in all.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid4")->Rows(), 7 * 10 - 3);  // 01-02 listed once for four rows
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "picTWINS")->isVisible());    // the analysis closed it

    // a tolerance of 2: A meets 01-02 three times and goes, B once and stays
    TestResponder::Push("msgbox Yes");
    // The tolerance may follow a blank as well as a comma. A meets the pair three times, which
    // reaches 2; B meets it once, which does not.
    TestResponder::Push("input 3 2");
    TestResponder::Push("input Neu.qxt");
    TestResponder::Push("msgbox OK");
    w->ButtonClick(10);
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_FALSE(ctl::Named<QWidget>(*w, "picTWINS")->isVisible());
    std::vector<TippSatz> want = Joined(b);
    // The new list follows the order of the lines: first all rows of B, then those of C.
    const auto joinedC = Joined(c);
    want.insert(want.end(), joinedC.begin(), joinedC.end());
    EXPECT_EQ(ReadFile(listPath("Neu.qxt")), Bytes(want));
    EXPECT_EQ(platform::profile::SectionKeys("VERBUNDENE TIPPLISTEN", listPath("Neu.ini")),
              std::vector<std::string>{"§0001"});
    // The log keeps the part of each name that stands in brackets, with a blank behind each: "P
    // (B).qxt" and "P (C).qxt" become "B C ".
    EXPECT_EQ(platform::profile::GetString("VERBUNDENE TIPPLISTEN", "§0001", "", listPath("Neu.ini")), "B C ");
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "PATH", "", listPath("Neu.ini")), "Verbundene Tipplisten");
    // the sources went into the folder of the new list's name, B with its companion
    const std::string moved = gTipplistenOrdner + "/Neu";
    EXPECT_EQ(ReadFile(moved + "/P (B).qxt"), Bytes(b));
    EXPECT_EQ(ReadFile(moved + "/P (B).ini"), "[ZAHLENAUSWAHL]\r\nSZ=10\r\n");
    EXPECT_TRUE(fs::exists(moved + "/P (C).qxt"));
    EXPECT_FALSE(fs::exists(listPath("P (B).qxt")));
    // A was left out by the cap, so its file is not moved with the sources.
    EXPECT_TRUE(fs::exists(listPath("P (A).qxt")));
    // A was deselected and stays, unticked; the joined lines are gone
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, 1), "P (A).qxt");
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid1")->CellChecked(1, 23));
    // The line that is left has no tick, so there is nothing to join and the button is closed.
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    const std::string log = modalLog();
    // Two rows of B and two of C.
    EXPECT_NE(log.find("2 Tipplisten mit insgesamt 4 Tippreihen verbunden."), std::string::npos) << log;
}

TEST_F(JoinWindow, PairsOfTheSelectedLinesFromTheMarkMenuJoinThem)
{
    threeLists();
    auto w = evaluated({"P (A).qxt", "P (B).qxt", "P (C).qxt"});
    // After evaluated every line is ticked, and a click on the header of the tick column takes all
    // ticks off. The ticks found later then come from the menu entry.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(23);  // no line ticked
    ctl::Named<ui::Grid>(*w, "Grid1")->ClearSelection();
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(2);
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(3);
    // the selected lines are ticked and counted; the proposed cap joins them
    TestResponder::Push("input 1");
    TestResponder::Push("input Neu");
    TestResponder::Push("msgbox OK");
    w->ApplySelectMenuEntry(4);
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid4")->CellText(1, 5), "1");  // B and C share no pair
    std::vector<TippSatz> want = Joined(b);
    const auto joinedC = Joined(c);
    want.insert(want.end(), joinedC.begin(), joinedC.end());
    EXPECT_EQ(ReadFile(listPath("Neu.qxt")), Bytes(want));
    // B and C are joined and their lines gone; A, which was not selected, is the line that
    // remains.
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 1);
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    // The entry's choice must not outlast its join.
    EXPECT_EQ(w->MenueAuswahl(), -1);
}

TEST_F(JoinWindow, PairsOfAJoinLogGoToTheListingWindow)
{
    threeLists();
    // The § in the file name stands for the part that differs, and the line below lists these
    // parts: A and B give P (A).qxt and P (B).qxt. The folder in the log is that of another
    // machine; the lists are looked for in the current list folder.
    WriteFile(listPath("Paket.ini"), "Systemart: 2 verbundene Tipplisten C:\\Tipps\\P (§).qxt\r\n1§ A; B\r\n");
    WriteRows(listPath("Paket.qxt"), c);
    auto w = open();
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(95);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);
    select(*w, {"Paket.qxt"});
    // what the listing window loaded while it was open
    auto listing = [&] { return dynamic_cast<FormDIALOG*>(w->findChild<ui::Form*>("FormDIALOG")); };
    // Keeps the last text the status bar showed while the listing window existed. After the call
    // the window is closed, so the text has to be caught on the way.
    QString loaded;
    // The hook runs whenever the program lets events through, also during loading. It passes the
    // events on itself, since the window could not go on working without them.
    SetDoEventsHook([&] {
        if (FormDIALOG* d = listing())
            loaded = ctl::Named<ui::StatusBar>(*d, "StatusBar1")->Text(5);
        QCoreApplication::processEvents();
    });
    // a listing window still open after its answer fails the test instead of
    // holding it
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        // Looked up again when the timer fires, because by then the window may be gone.
        if (FormDIALOG* d = listing(); d && d->isVisible()) {
            ADD_FAILURE() << "the listing window stayed open";
            // Ends the window's own event loop, so the call that opened it returns and the test
            // can finish with its failure.
            d->done(0);
        }
    });
    // Thirty seconds. The timer can fire while the window is open because a modal window runs an
    // event loop of its own.
    guard.start(30000);
    TestResponder::Push("window FormDIALOG close");
    w->ApplyFileMenuEntry(2);
    // Timer and hook hold references to variables of this test, so both are switched off as soon
    // as the call is back.
    guard.stop();
    SetDoEventsHook({});
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(loaded, "2/2 Packs geladen");
    // The two names built from the log, in its order, with the empty entry at the end.
    EXPECT_EQ(gTipplistenAuswahl, (std::vector<std::string>{listPath("P (A).qxt"), listPath("P (B).qxt"), ""}));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 2);
}

TEST_F(JoinWindow, CapAnswersThatJoinNothing)
{
    threeLists();
    // Three ways to answer the cap question without a join: cancelling it, giving a tolerance that
    // is not a number, and a cap of 0, which each pair exceeds, so that no list could stay.
    const struct {
        const char* answer;
        const char* title;  // of the box that follows, "" for none
    } cases[] = {
        {"cancel", ""},
        {"input 5,x", "Zweier-Kombinationen zählen"},
        {"input 0", "Maximalwer zu niedrig"},
    };
    for (const auto& k : cases) {
        // A new window for each answer, so that a listing left open by one case does not carry
        // over to the next.
        auto w = evaluated({"P (A).qxt", "P (B).qxt"});
        // Without this a title logged in an earlier pass could satisfy the search below.
        fs::remove(tmp("modal.log"));
        TestResponder::Push("msgbox Yes");
        TestResponder::Push(k.answer);
        // Queued just for the cases that bring a box; after a cancel the answer would be left over
        // and the check for pending answers would fail.
        if (*k.title)
            TestResponder::Push("msgbox OK");
        w->ButtonClick(10);
        EXPECT_EQ(TestResponder::Pending(), 0u) << k.answer;
        if (*k.title) {
            EXPECT_NE(modalLog().find(k.title), std::string::npos) << k.answer;
        }
        // After a cancel the listing stays open to be read. In the two cases with a box its
        // visibility is left unchecked.
        EXPECT_TRUE(ctl::Named<QWidget>(*w, "picTWINS")->isVisible() || *k.title) << k.answer;
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 2) << k.answer;
        EXPECT_TRUE(fs::exists(listPath("P (A).qxt")));
    }
    EXPECT_TRUE(fs::exists(listPath("P (B).qxt")));
}

TEST_F(JoinWindow, JoinRefusesNamesAndKeepsEverythingWhenASourceIsMissing)
{
    threeLists();
    auto w = evaluated({"P (A).qxt", "P (B).qxt"});
    // Takes the name "Da". The content is one letter, so overwriting it would be noticed.
    WriteFile(listPath("Da.qxt"), "x");
    const struct {
        const char* name;
        const char* title;
    } refused[] = {{"../Aus", "Tippliste benennen"}, {"Da", "Tipps verbinden abgebrochen!"}};
    for (const auto& r : refused) {
        // No skips the twins listing and the cap; the name is the next question.
        TestResponder::Push("msgbox No");
        TestResponder::Push(std::string("input ") + r.name);
        TestResponder::Push("msgbox OK");
        // A refused name leaves lines and ticks as they are, so the same window can be used for
        // the second name and for the join after the loop.
        w->ButtonClick(10);
        EXPECT_NE(modalLog().find(r.title), std::string::npos) << r.name;
    }
    EXPECT_FALSE(fs::exists(tmp("home/Aus.qxt")));
    EXPECT_EQ(ReadFile(listPath("Da.qxt")), "x");

    // B vanished behind the window's back: no list is made, nothing moves
    fs::remove(listPath("P (B).qxt"));
    TestResponder::Push("msgbox No");
    TestResponder::Push("input Neu");
    TestResponder::Push("msgbox OK");
    w->ButtonClick(10);
    // B still has its line in Grid1. That its file is gone comes out while the rows are being
    // gathered, before a new list exists and before A has been moved.
    EXPECT_NE(modalLog().find("Fehler beim Verbinden"), std::string::npos);
    EXPECT_FALSE(fs::exists(listPath("Neu.qxt")));
    EXPECT_TRUE(fs::exists(listPath("P (A).qxt")));
    // No success is reported in the status bar, and both lines stay so that the join can be tried
    // again.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 2);
}

// A join or a copy that cannot be written: one box naming the file and the
// reason, the sources as they were, no work file left. On a full or
// read-only disk no new list is made; an immutable companion file of the new
// name is named after the rows were saved.
TEST_F(JoinWindow, AJoinOrCopyThatCannotBeWrittenIsToldOnce)
{
    // Mounted before the lists are written, so that they lie on the small disk and feel its
    // blocks.
    SmallDisk disk(gTipplistenOrdner, 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    threeLists();
    const std::string ini = listPath("Neu.ini");
    // One entry for each way of making a new list: how it is started, which answers come before
    // the failure, and the title and file the box must name, depending on whether the rows or the
    // companion file could not be written.
    const struct {
        const char* what;
        std::function<void(TippsVergleichen&)> start;
        std::vector<std::string> answers;   // before the box
        std::string rowsTitle, rowsFile;    // the box of a failure at the rows
        std::string iniTitle;               // and at the companion file
    } actions[] = {
        {"join", [](TippsVergleichen& w) { w.ButtonClick(10); }, {"msgbox No", "input Neu"},
         "Fehler beim Verbinden", listPath("Neu.qxt"), "Fehler beim Verbinden"},
        {"copy",
         [](TippsVergleichen& w) {
             w.ButtonClick(9);  // the frequency grid
             ctl::Named<ui::Grid>(w, "Grid1")->ClearSelection();
             ctl::Named<ui::Grid>(w, "Grid1")->SelectRow(2);
             // Row 2 is selected before row 1, so B's rows come first in the copy.
             ctl::Named<ui::Grid>(w, "Grid1")->SelectRow(1);
             release(ctl::Named<ui::Grid>(w, "Grid3"), Qt::Key_Control);
         },
         {}, "Fehler beim Verbinden", listPath(".TIRVO-Kopie.qx$"), "Neue Tippliste speichern"},
    };
    auto folderFiles = [] {
        std::map<std::string, std::string> files;
        // Neu.qxt is left out because it may rightly exist after a failure at the companion file;
        // it has its own check below.
        for (const auto& e : fs::directory_iterator(gTipplistenOrdner))
            if (e.path().filename() != ".fuellung" && e.path().filename() != "Neu.qxt")
                files[e.path().filename().string()] = ReadFile(e.path().string());
        return files;
    };
    for (const auto& a : actions)
        for (const WriteBlock& c : WriteBlocks(disk, ini)) {
            SCOPED_TRACE(std::string(a.what) + ", " + c.what);
            // Written anew in each round with known content. The file has to exist before it can
            // be made immutable, and it must come out unchanged.
            WriteFile(ini, "[X]\r\nY=1\r\n");
            auto w = evaluated({"P (A).qxt", "P (B).qxt"});
            // Taken with the window already open and the disk not yet blocked, so it shows the
            // state the action starts from.
            const auto before = folderFiles();
            fs::remove(tmp("modal.log"));
            // Some blocks concern the disk as a whole and give no object here; the one for a
            // single file gives an object that has to be set and later dropped.
            auto sperre = c.block();
            if (sperre && !sperre->Set()) {
                ADD_FAILURE() << "the file system keeps no immutable flag";
                continue;
            }
            // An object means that the companion file is the one blocked: the rows can still be
            // saved, and the failure comes after them.
            const bool nachDenReihen = sperre != nullptr;
            for (const std::string& answer : a.answers)
                TestResponder::Push(answer);
            // A copy saves its rows in a work file first and asks for the name afterwards. On a
            // blocked disk it does not get that far, so the name is queued just for the later
            // failure. A join asks before it writes and has its name among the answers.
            if (nachDenReihen && a.answers.empty())
                TestResponder::Push("input Neu");
            TestResponder::Push("msgbox OK");
            a.start(*w);
            // The blocks are lifted before the folder is read and cleaned up. Both calls are made
            // in each round, whichever kind was active.
            sperre.reset();
            disk.Unblock();
            EXPECT_EQ(TestResponder::Pending(), 0u);
            const std::string log = modalLog();
            const std::string title = nachDenReihen ? a.iniTitle : a.rowsTitle;
            EXPECT_EQ(Occurrences(log, "msgbox\t" + title + "\t"), 1u) << log;
            const std::string file = nachDenReihen ? ini : a.rowsFile;
            EXPECT_NE(log.find("msgbox\t" + title + "\t" + file + "\\n" + c.reason), std::string::npos) << log;
            EXPECT_EQ(fs::exists(listPath("Neu.qxt")), nachDenReihen);
            // Equal names and contents: the sources are where they were, the companion is
            // unchanged, and a work file left behind would show as an extra entry.
            EXPECT_EQ(folderFiles(), before);
            // Cleared away so that the next round does not find the name taken.
            fs::remove(listPath("Neu.qxt"));
        }
}

TEST_F(JoinWindow, ShiftInTheFrequencyGridCopiesTheSelectedLists)
{
    threeLists();
    auto w = evaluated({"P (A).qxt", "P (B).qxt"});
    w->ButtonClick(9);  // the frequency grid
    ctl::Named<ui::Grid>(*w, "Grid1")->ClearSelection();
    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(2);
    release(ctl::Named<ui::Grid>(*w, "Grid3"), Qt::Key_Shift);  // one selected line: nothing
    // The work file would be the first trace of a copy; that it does not exist shows that nothing
    // was started.
    EXPECT_FALSE(fs::exists(listPath(".TIRVO-Kopie.qx$")));

    ctl::Named<ui::Grid>(*w, "Grid1")->SelectRow(1);
    // Each refused name brings a box and then the question again, so names and boxes alternate
    // until "Neu.qxt" is accepted.
    TestResponder::Push("input   ");  // blanks only
    TestResponder::Push("msgbox OK");
    TestResponder::Push("input P (A)");  // taken
    TestResponder::Push("msgbox OK");
    TestResponder::Push("input p (a).QXT");  // taken, in another case
    TestResponder::Push("msgbox OK");
    TestResponder::Push("input Neu.qxt");
    TestResponder::Push("msgbox OK");
    release(ctl::Named<ui::Grid>(*w, "Grid3"), Qt::Key_Control);
    EXPECT_EQ(TestResponder::Pending(), 0u);
    const std::string log = modalLog();
    EXPECT_NE(log.find("Fehlender Dateiname oder Abbruch"), std::string::npos);
    // Once for the same spelling and once for the other: "p (a).QXT" counts as P (A).qxt, even on
    // a file system that tells the two apart.
    EXPECT_EQ(testenv::Occurrences(log, "Datei bereits vorhanden"), 2u) << log;
    // Two rows from B and three from A.
    EXPECT_NE(log.find("Tippanzahl der neue Tippliste = 5"), std::string::npos) << log;
    // in the order selected; a typed ".qxt" is the name's extension
    std::vector<TippSatz> want = Joined(b);
    // Row 2 was selected first, so B's rows stand before A's, against the order in the grid.
    const auto joinedA = Joined(a);
    want.insert(want.end(), joinedA.begin(), joinedA.end());
    EXPECT_EQ(ReadFile(listPath("Neu.qxt")), Bytes(want));
    EXPECT_TRUE(fs::exists(listPath("Neu.ini")));
    EXPECT_FALSE(fs::exists(listPath("Neu.qxt.qxt")));
    EXPECT_NE(log.find("Sie können Neu.qxt über das Menue"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(listPath(".TIRVO-Kopie.qx$")));
    EXPECT_TRUE(fs::exists(listPath("P (A).qxt")));
    // A copy leaves its sources in place and gets a companion file, but no log of joined lists in
    // it.
    EXPECT_TRUE(platform::profile::SectionKeys("VERBUNDENE TIPPLISTEN", listPath("Neu.ini")).empty());
}

TEST_F(JoinWindow, FileMenuDeletesAddsAndReadsTheJoinLog)
{
    threeLists();
    // Here the log lines stand below a section line, while the log in the test of the listing
    // window begins with them; both forms are read.
    WriteFile(listPath("Paket.ini"), "[LOG]\r\nSystemart: 2 verbundene Tipplisten C:\\Tipps\\P (§).qxt\r\n1§ A; C\r\n");
    WriteRows(listPath("Paket.qxt"), a);
    auto w = open();
    ctl::Named<QComboBox>(*w, "cmbVON")->setCurrentIndex(95);
    ctl::Named<QComboBox>(*w, "cmbBis")->setCurrentIndex(99);

    // "Tippliste": the sources named in the log are evaluated and chosen
    select(*w, {"Paket.qxt"});
    w->ApplyFileMenuEntry(3);
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 2);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(2, 1), "P (C).qxt");
    // The evaluated lines come ticked, so the lists can be joined again right away.
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 10)->isEnabled());
    // The file list must show the sources as chosen in place of Paket.qxt itself.
    std::vector<std::string> chosen;
    for (int i = 0; i < ctl::Named<ui::FileList>(*w, "File1")->ListCount(); ++i)
        if (ctl::Named<ui::FileList>(*w, "File1")->Selected(i))
            chosen.push_back(ctl::Named<ui::FileList>(*w, "File1")->List(i).toStdString());
    EXPECT_EQ(chosen, (std::vector<std::string>{"P (A).qxt", "P (C).qxt"}));

    // a log the join writes has no label lines; no chosen file has no log
    WriteFile(listPath("Paket.ini"), "[VERBUNDENE TIPPLISTEN]\r\n§0001=A C \r\n");
    select(*w, {"Paket.qxt"});
    TestResponder::Push("msgbox OK");
    // The companion file exists but has none of the lines that name the sources, which gives a
    // different message from having no log at all.
    w->ApplyFileMenuEntry(3);
    EXPECT_NE(modalLog().find("Keine Angaben zu den verbundenen Tipplisten gefunden!"), std::string::npos);
    ctl::Named<ui::FileList>(*w, "File1")->clearSelection();
    TestResponder::Push("msgbox OK");
    w->ApplyFileMenuEntry(3);
    EXPECT_NE(modalLog().find("Die Logdatei zur Tippliste konnte nicht gefunden werden."), std::string::npos);
    // a log that is there but no file is named as what it is
    const std::string paketLog = ReadFile(listPath("Paket.ini"));
    fs::remove(listPath("Paket.ini"));
    fs::create_directories(listPath("Paket.ini"));
    // The message from the step before contains "nicht gefunden", which the check below wants
    // absent.
    fs::remove(tmp("modal.log"));
    select(*w, {"Paket.qxt"});
    TestResponder::Push("msgbox OK");
    w->ApplyFileMenuEntry(3);
    EXPECT_NE(modalLog().find("Das ist keine gewöhnliche Datei, sondern ein Ordner."), std::string::npos) << modalLog();
    EXPECT_EQ(modalLog().find("nicht gefunden"), std::string::npos) << modalLog();
    // Puts the log back as a plain file, so the steps that follow find the folder in its usual
    // state.
    fs::remove_all(listPath("Paket.ini"));
    WriteFile(listPath("Paket.ini"), paketLog);

    // "Hinzufügen": an empty line before each list's line
    w->ButtonClick(9);
    const int before = ctl::Named<ui::Grid>(*w, "Grid3")->Rows();
    select(*w, {"P (A).qxt", "P (C).qxt"});
    w->ApplyFileMenuEntry(1);
    // Two lists with two lines each: the empty one and the list's own.
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Rows(), before + 4);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(before + 1, 1), "");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(before + 2, 1), "P (A)");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->CellText(before + 2, 3), "2");  // 1 and 2 in every row of A

    // "Löschen": No keeps everything, Yes moves the lists into the trash but not their companions
    realTrash();
    // Read before the deletion, for the comparison with the trash.
    const std::string paket = ReadFile(listPath("Paket.qxt"));
    select(*w, {"P (B).qxt", "Paket.qxt"});
    TestResponder::Push("msgbox No");
    w->ApplyFileMenuEntry(0);
    EXPECT_TRUE(fs::exists(listPath("P (B).qxt")));
    // After No the frequency grid still has its lines. After Yes it has lost even its columns.
    EXPECT_GT(ctl::Named<ui::Grid>(*w, "Grid3")->Rows(), 0);
    TestResponder::Push("msgbox Yes");
    w->ApplyFileMenuEntry(0);
    EXPECT_NE(modalLog().find("Sie haben 2 Tipplisten zum Löschen ausgewählt."), std::string::npos);
    EXPECT_FALSE(fs::exists(listPath("P (B).qxt")));
    EXPECT_FALSE(fs::exists(listPath("Paket.qxt")));
    EXPECT_EQ(trashed("Paket.qxt"), paket);
    // The companion is left behind when its list is deleted this way, unlike in a join, where it
    // moves along.
    EXPECT_TRUE(fs::exists(listPath("P (B).ini")));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid3")->Cols(), 0);
}

TEST_F(JoinWindow, MenuEntriesFollowTheChoiceInTheFileList)
{
    threeLists();
    auto w = open();
    auto item = [&](int i) { return ctl::At<QAction>(*w, "mnuDelete", i); };
    select(*w, {});
    // The release of the right button sets up the menu for the files chosen at that moment, so it
    // is repeated after each change of the selection.
    ctl::Named<ui::FileList>(*w, "File1")->onMouseUp(Qt::RightButton);
    EXPECT_FALSE(item(0)->isEnabled());
    // With no file chosen, deleting is greyed out, while the entries for adding and for the pairs
    // of a join log disappear.
    EXPECT_FALSE(item(1)->isVisible());
    EXPECT_FALSE(item(2)->isVisible());
    select(*w, {"P (A).qxt"});
    ctl::Named<ui::FileList>(*w, "File1")->onMouseUp(Qt::RightButton);
    EXPECT_TRUE(item(0)->isEnabled());
    EXPECT_TRUE(item(2)->isVisible());
    select(*w, {"P (A).qxt", "P (B).qxt"});
    ctl::Named<ui::FileList>(*w, "File1")->onMouseUp(Qt::RightButton);
    // The listing of a join log works on one list, so its entry goes away as soon as two are
    // chosen.
    EXPECT_FALSE(item(2)->isVisible());
}

TEST_F(JoinWindow, ReportsOfTheResultAndFrequencyGrids)
{
    threeLists();
    auto w = evaluated({"P (A).qxt", "P (B).qxt"});
    // The report's name comes from the files chosen in the file list, which evaluated does not
    // touch.
    select(*w, {"P (A).qxt", "P (B).qxt"});
    auto reports = [&] {
        std::vector<std::string> names;
        // A directory_iterator throws on a folder that does not exist, and before the first report
        // there may be none.
        if (fs::exists(home() + "/REPORT"))
            for (const auto& e : fs::directory_iterator(home() + "/REPORT"))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(1);
    auto names = reports();
    ASSERT_EQ(names.size(), 1u);
    // Each list's name is followed by a blank, 6 + 6 characters, before the 12 of " Vergleich 1".
    EXPECT_EQ(names[0].substr(0, 24), "P (A) P (B)  Vergleich 1");
    const std::string html = ReadFile(home() + "/REPORT/" + names[0]);
    EXPECT_NE(html.find("Auswertungszeitraum: " + ctl::Named<QComboBox>(*w, "cmbVON")->currentText().toStdString()),
              std::string::npos);
    EXPECT_NE(html.find("P (B).qxt"), std::string::npos);
    // The finished report was handed to the desktop to be opened.
    EXPECT_NE(ReadFile(tmp("shell.log")).find(names[0]), std::string::npos);

    // the frequency grid, when shown, always wins
    fs::remove_all(home() + "/REPORT");
    // The same menu entry now reports the other grid. The earlier report was deleted first, so the
    // one found must be new.
    w->ButtonClick(9);
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(1);
    names = reports();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_NE(ReadFile(home() + "/REPORT/" + names[0]).find("Häufigkeitsverteilung der Wahlzahlen"),
              std::string::npos);

    // the report folder in the file list, and emptied
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(2);
    // The file list is reused for the reports and changes its pattern for that.
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->Pattern(), "*.htm");
    EXPECT_EQ(ctl::Named<ui::FileList>(*w, "File1")->ListCount(), 1);
    // unasked, so every report goes into the trash, a report of the user's too
    realTrash();
    WriteFile(home() + "/REPORT/Eigener.htm", "<p>eigen</p>");
    // Read before the emptying, to check that the report arrives in the trash complete.
    const std::string report = ReadFile(home() + "/REPORT/" + names[0]);
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Report)->ChooseItem(3);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(trashed(names[0]), report);
    EXPECT_EQ(trashed("Eigener.htm"), "<p>eigen</p>");
}

TEST_F(JoinWindow, SumProtocolFromOpeningToDeletion)
{
    threeLists();
    auto w = evaluated({"P (A).qxt", "P (B).qxt"});
    // without a protocol: show and print are refused
    TestResponder::Push("msgbox OK");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(2);
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 4)->isVisible());
    EXPECT_NE(modalLog().find("Protokollierung inaktiv"), std::string::npos);

    const std::string p = home() + "/TippvergleichsProtokolle/Summen.txt";
    TestResponder::Push("open " + p);
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(1);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "Tippvergleich-Protokollierung aktiviert!");
    auto lines = platform::SplitLines(ReadFile(p));
    // The head is complete from the start here: column titles and rule are written on opening, not
    // with the first sums.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Tippvergleich Summen-Protokoll: " + p);
    // The column titles are exactly as wide as the rule below them.
    EXPECT_EQ(lines[3].size(), 113u);
    EXPECT_EQ(lines[4], std::string(113, '-'));

    // a sum goes into it under the name typed
    TestResponder::Push("input Woche");
    // Asks for a label and appends one line, which begins with that label.
    w->AddColumnSums();
    lines = platform::SplitLines(ReadFile(p));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5].substr(0, 6), "Woche ");

    // chosen again with Yes: continued without a second head
    TestResponder::Push("open " + p);
    TestResponder::Push("msgbox Yes");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(1);
    // Five head lines and one sum, as before. A second head would have made it eleven.
    EXPECT_EQ(platform::SplitLines(ReadFile(p)).size(), 6u);
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(2);
    EXPECT_TRUE(ctl::Named<QPlainTextEdit>(*w, "txtProtokoll")->isVisible());
    // Each of the six lines ends with a break.
    EXPECT_EQ(ctl::Named<QPlainTextEdit>(*w, "txtProtokoll")->toPlainText().count('\n'), 6);

    // printed: one page, the head with its page text ending under the rule
    TestResponder::Push("printer " + tmp("p.pdf"));
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(3);
    ASSERT_EQ(PdfPages(tmp("p.pdf")), 1) << modalLog();
    const std::string pdf = PdfText(tmp("p.pdf"));
    EXPECT_NE(pdf.find("Seite 1/1"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Woche"), std::string::npos) << pdf;

    // deleted into the trash: no more sums, the view shows nothing, printing fails
    realTrash();
    // Kept to compare with the file in the trash, since the original is gone after the next step.
    const std::string protokoll = ReadFile(p);
    TestResponder::Push("msgbox OK");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(5);
    EXPECT_FALSE(fs::exists(p));
    EXPECT_EQ(trashed("Summen.txt"), protokoll);
    EXPECT_FALSE(w->ProtokollAktiv());
    // With no active protocol the call neither asks for a label nor creates the file again, so no
    // answer is queued.
    w->AddColumnSums();
    EXPECT_FALSE(fs::exists(p));
    // Unlike at the start of the test no warning comes: the view opens and is empty, because the
    // protocol chosen earlier no longer has a file.
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(2);
    EXPECT_EQ(ctl::Named<QPlainTextEdit>(*w, "txtProtokoll")->toPlainText(), "");
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(5);  // silent now
    TestResponder::Push("printer " + tmp("q.pdf"));
    TestResponder::Push("msgbox OK");
    // The printer dialog still comes first and the failure after it, so both answers are used; the
    // last check confirms that.
    ctl::At<ui::MenuButton>(*w, "cmdButton", analysis::VergleichButton::Protokoll)->ChooseItem(3);
    EXPECT_NE(modalLog().find("Fehler in der Druckprozedur"), std::string::npos);
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

} // namespace

} // namespace test_TippsVergleichen_join_cases
