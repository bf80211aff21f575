// The windows ZF01, ZF04, ZF07 and ZF08 driven offscreen: refused settings,
// the run with its busy guard and stop, the take-back over the run button,
// ZF01's own view of the list, ZF04's period, limit, blocked numbers and
// chart, ZF07's boxes, grids and analyses, ZF08's analysis, presets and run
// into a new list, and the chart printout ZF07 and ZF08 share.
#include "FilterWindowTest.h"
#include "WindowControls.h"
#include "ListRows.h"
#include "OpenList.h"
#include "RatioRows.h"
#include "Pdf.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "KeyDrive.h"
#include "TestEnv.h"

#include "core/TipListSides.h"
#include "core/DoEvents.h"
#include "platform/Printer.h"
#include "filters/zusatz/ZF08.h"
#include "filters/zusatz/ZF07.h"
#include "filters/zusatz/GraphPrint.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"
#include "tiplist/Document.h"
#include "filters/zusatz/ZF01.h"
#include "filters/zusatz/ZF04.h"
#include "platform/Modal.h"
#include "platform/profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/WorkFile.h"

#include <QApplication>
#include <QRadioButton>
#include <QLabel>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;
using platform::modal::TestResponder;

namespace {

// The first two rows share 1 2 3, the second and third share 1 2, the fourth shares nothing with
// the others, and the fifth shares 1 2 8 with the third. A run with min. 2 and max. 3 takes one of
// the five away.
std::vector<TippSatz> FiveRows()
{
    return {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 6, 7}), Row({1, 2, 8, 9, 10}), Row({11, 12, 13, 14, 15}),
            Row({1, 2, 8, 20, 21})};
}

// Base fixture for the windows in these tests, with the shorthand for status panels and for a
// standard ZF01 run. The list, the log and the folders come from FilterWindowTest. Boxes raised by
// a run need their answers pushed before the button is clicked.
class ZusatzfilterWindow : public FilterWindowTest {
protected:
    QString panel(ui::StatusBar* s, int p) { return s->Text(p); }
    // ZF01 with min. 2 and max. 3 run in `w`
    static void runZF01(zusatzfilter::ZF01& w)
    {
        // The window has to be loaded before the fields are set, so that loading cannot write over
        // them. Button 2 starts the run, which is finished when click() returns.
        w.EnsureLoaded();
        ctl::At<QLineEdit>(w, "txtVal", 0)->setText("2");
        ctl::At<QLineEdit>(w, "txtVal", 1)->setText("3");
        ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    }
};

TEST_F(ZusatzfilterWindow, ZF01RefusesBadBoxesBeforeTouchingAnything)
{
    WriteRows(list, FiveRows());
    zusatzfilter::ZF01 w;
    w.EnsureLoaded();
    // One row for each refusal: no minimum, no maximum, and a minimum above the maximum. shown is
    // the whole log line, title included.
    struct Case {
        const char* min;
        const char* max;
        std::string shown;
    };
    const Case cases[] = {
        {"", "3", "msgbox\tEingabefehler\tBitte geben Sie einen Minimalwert ein (Feld 'min').\\nDer Vorgang wurde "
                  "abgebrochen!"},
        {"2", "", "msgbox\tEingabefehler\tBitte geben Sie einen Maximalwert ein (Feld 'max').\\nDer Vorgang wurde "
                  "abgebrochen!"},
        {"3", "2", "msgbox\tEingabefehler\tDer Minimalwert ist größer als der Maximalwert eingestellt.\\nDurch diese "
                   "Einstellung können keine Tippreihen gelöscht werden.\\nDer Vorgang wurde abgebrochen!"},
    };
    for (const Case& c : cases) {
        ctl::At<QLineEdit>(w, "txtVal", 0)->setText(c.min);
        ctl::At<QLineEdit>(w, "txtVal", 1)->setText(c.max);
        // One answer per round, because each refused run raises one box.
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(w, "cmdButton", 2)->click();
        ASSERT_FALSE(log().empty());
        EXPECT_EQ(log().back(), c.shown);
        EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak"))) << "no backup";
        // Button 3 is the take-back. A refused run changed nothing, so it stays hidden and the run
        // button stays usable.
        EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
        EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    }
    EXPECT_EQ(ReadFile(list), Bytes(FiveRows()));
}

TEST_F(ZusatzfilterWindow, ZF01RunsShowsTheShortListAndTakesItBack)
{
    WriteRows(list, FiveRows());
    // The info text is read while the window loads, so the file has to be there before that.
    WriteFile(home() + "/INFO/ZF01.nfo", "Folgereihen\r\nzweite Zeile\r\n");
    zusatzfilter::ZF01 w;
    w.EnsureLoaded();
    EXPECT_TRUE(ctl::Named<QPlainTextEdit>(w, "txtInfo")->isVisibleTo(&w));
    EXPECT_TRUE(ctl::Named<QPlainTextEdit>(w, "txtInfo")->isReadOnly());
    // Only the first eleven characters, the length of "Folgereihen", are compared; the line ends
    // that follow play no part.
    EXPECT_EQ(ctl::Named<QPlainTextEdit>(w, "txtInfo")->toPlainText().toStdString().substr(0, 11), "Folgereihen");
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 5);
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 4), "5 Tippreihen");
    const auto grid = ctl::Named<ui::Grid>(w, "Grid1")->DumpText();
    ASSERT_GE(grid.size(), 2);
    // The empty names are narrow columns between the groups; they count when a column is addressed
    // by number.
    EXPECT_EQ(grid[0], "Id-Nr\t\tZ1\tZ2\tZ3\tZ4\tZ5\t\t€1\t€2");
    EXPECT_EQ(grid[1], "1\t\t01\t02\t03\t04\t05\t\t01\t02");

    ctl::At<QLineEdit>(w, "txtVal", 0)->setText("2");
    ctl::At<QLineEdit>(w, "txtVal", 1)->setText("3");
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    // The window works on the file: the outcome, the grid, the panel and the buttons must all tell
    // of the same finished run, with 5 - 4 = 1 row deleted.
    EXPECT_EQ(w.LetzterLauf().outcome, modZusatzfilter::Outcome::Done);
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 4) << "the view reads the new list";
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 2), "gelöscht: 1");
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    // The take-back button lies exactly over the run button, so just one of the two may be visible
    // at a time.
    EXPECT_EQ(ctl::At<QPushButton>(w, "cmdButton", 3)->geometry(), ctl::At<QPushButton>(w, "cmdButton", 2)->geometry());

    // a take-back that cannot put the list back (a folder holds its work
    // file's name and every other it could take) says why and stays offered
    const std::string kurz = ReadFile(list);
    // NamesFor lists the names the work file may take. A folder with something inside sits on each
    // one, and a folder that is not empty cannot be replaced by a file.
    for (const std::string& name : platform::WorkFile::NamesFor(list))
        fs::create_directories(name + "/im-weg");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(w, "cmdButton", 3)->click();
    ASSERT_FALSE(log().empty());
    // rfind with position 0 tests how the line begins. The end is left open because the system's
    // error number follows the bracket.
    EXPECT_EQ(log().back().rfind("msgbox\tRESET-Fehler\tDie Tippliste konnte nicht rückgesichert werden!\\n" + list +
                                     "\\nDatei bereits vorhanden (",
                                 0),
              0u)
        << log().back();
    EXPECT_EQ(log().back().find(".~wrk"), std::string::npos) << log().back();
    // The failed take-back must leave the shortened list whole and not half replaced.
    EXPECT_EQ(ReadFile(list), kurz);
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
    for (const std::string& name : platform::WorkFile::NamesFor(list))
        fs::remove_all(name);

    // With the names free again the same button works, which shows that the failure did not use up
    // the backup.
    ctl::At<QPushButton>(w, "cmdButton", 3)->click();
    EXPECT_EQ(ReadFile(list), Bytes(FiveRows()));
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 5);
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 1), "");
}

// A list that may not be written is refused before its backup, naming the
// file; a companion that takes no protocol stops the run before the swap, and
// the backup made for it goes with the run, since the list is as it was.
// Either way list, companion and mode stay as they were, also after the
// clean-up at this program end and at a later one.
TEST_F(ZusatzfilterWindow, ZF01LeavesAListItMayNotWriteAsItWas)
{
    // The three cases differ in what cannot be written: the list by its mode, the list by the
    // immutable flag, and the companion by that flag. The first two are refused up front, the
    // third at the protocol.
    struct Case {
        const char* name;
        bool listReadOnly, listImmutable, iniImmutable;
        std::string title, text;   // the box: its title and its text
    };
    // in a tip folder of the program folder, which the clean-up tidies
    const std::string tips = home() + "/Tipps";
    fs::create_directories(tips);
    // The fixture's own list is pointed at the new folder, so that WriteRows and ReadFile below
    // use it as well.
    list = tips + "/Liste.qxt";
    const std::string ini = tips + "/Liste.ini";
    testenv::NameOpenList(list, ini);
    // The clean-up at program end works on this folder; with the list elsewhere the later checks
    // would prove nothing.
    gTipplistenOrdner = tips;
    const Case cases[] = {
        {"Liste 444", true, false, false, "Tippliste schreibgeschützt",
         "Die Tippliste\\n" + list + "\\nist schreibgeschützt und wird nicht verändert."},
        {"Liste unveränderlich", false, true, false, "Tippliste schreibgeschützt",
         "Die Tippliste\\n" + list + "\\nist unveränderlich und wird nicht verändert."},
        {"Begleitdatei unveränderlich", false, false, true, "Dateifehler",
         "Beim Filtern ist ein Dateifehler aufgetreten:\\nDas Protokoll konnte nicht in " + ini
             + " geschrieben werden.\\nDie Tippliste wurde nicht verändert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // List and companion are written anew in each round. This works because the end of the
        // round lifts the flag and gives the list its write permission back.
        WriteRows(list, FiveRows());
        WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
        ::chmod(list.c_str(), c.listReadOnly ? 0444 : 0644);
        // Held in an optional so that the flag is set only in the cases that need it and can be
        // lifted before the round ends.
        std::optional<ImmutableFile> fixed;
        if (c.listImmutable || c.iniImmutable) {
            fixed.emplace(c.listImmutable ? list : ini);
            // Not every file system knows the flag, and setting it may be refused. Only this case
            // is then left out and the others still run.
            if (!fixed->Set())
                continue;   // a file system without the flag
        }
        zusatzfilter::ZF01 w;
        TestResponder::Push("msgbox OK");
        runZF01(w);
        // No answer left and none missing means that exactly one box was shown.
        EXPECT_EQ(TestResponder::Pending(), 0u) << "one box";
        ASSERT_FALSE(log().empty());
        EXPECT_EQ(log().back(), "msgbox\t" + c.title + "\t" + c.text) << "no take-back promised";
        EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w)) << "nothing to take back";
        EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 5);
        // the program ends (the window first), and a later run ends as well
        w.close();
        // The clean-up runs twice: something left after the first end could still be put back or
        // removed by the second.
        for (int end = 1; end <= 2; ++end) {
            SCOPED_TRACE(end);
            modSubroutinen::CleanTippOrdner({list}, {}, {}, &tiplist::BackupPair::DropFilesOf);
            EXPECT_EQ(ReadFile(list), Bytes(FiveRows()));
            EXPECT_EQ(ReadFile(ini), "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
            struct stat st;
            ASSERT_EQ(::stat(list.c_str(), &st), 0);
            // The mode is part of what must stay. A run that replaced the file by a fresh one
            // would show up as 0644 in the first case.
            EXPECT_EQ(st.st_mode & 0777, c.listReadOnly ? 0444u : 0644u);
            // Goes through the endings of the files that can lie beside a list, so a backup or
            // work file under another ending is caught too.
            for (std::string_view side : TipListSides::Endings())
                EXPECT_FALSE(fs::exists(list + std::string(side))) << side;
        }
        // The flag goes first, because an immutable file refuses a change of its mode as well.
        fixed.reset();
        ::chmod(list.c_str(), 0644);
    }
}

// A run that fails (its companion takes no protocol) after an earlier run
// completed is no change: the earlier run's backup pair stays as it was, and
// the window offers nothing to take back.
TEST_F(ZusatzfilterWindow, AFailedRunLeavesTheEarlierBackupAndOffersNoTakeBack)
{
    const std::string ini = tmp("Liste.ini");
    WriteRows(list, FiveRows());
    WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
    {
        // The first window lives in its own block, so it is gone before the failing run and the
        // second starts without its state.
        zusatzfilter::ZF01 w;
        runZF01(w);
        ASSERT_EQ(w.LetzterLauf().outcome, modZusatzfilter::Outcome::Done);
    }
    // Makes sure the first run left something to undo; without it the final check would mean
    // nothing.
    ASSERT_TRUE(tiplist::Document::Instance().ResetOffered());
    // The two halves of the backup pair, kept as bytes. The failing run would have to write them
    // anew, and the comparison shows that it did not leave its own in their place.
    const std::string bak = ReadFile(list + ".~bak"), in0 = ReadFile(list + ".~in0");
    // With the companion locked the run fails at its protocol, after the point where a backup is
    // usually made.
    ImmutableFile fixed(ini);
    if (!fixed.Set())
        GTEST_SKIP() << "a file system without the flag";
    zusatzfilter::ZF01 w;
    TestResponder::Push("msgbox OK");
    runZF01(w);
    EXPECT_EQ(w.LetzterLauf().outcome, modZusatzfilter::Outcome::FileError);
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w)) << "nothing to take back";
    EXPECT_TRUE(ReadFile(list + ".~bak") == bak);
    EXPECT_EQ(ReadFile(list + ".~in0"), in0);
    // Two things are kept apart here: the window offers nothing for the failed run, but the
    // document can still undo the one before it.
    EXPECT_TRUE(tiplist::Document::Instance().ResetOffered()) << "RESET undoes the earlier run";
}

// A companion that is no file, or larger than any companion, cannot be put
// back after a failed swap: the run is refused before anything is written,
// in one box naming it.
TEST_F(ZusatzfilterWindow, ACompanionThatIsNoFileIsRefusedBeforeTheRun)
{
    const std::string ini = tmp("Liste.ini");
    // make puts the unusable companion in place, and reason is a piece of text the box must
    // contain.
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    };
    // The lambdas capture nothing and so fit the plain function pointer in Case.
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "Ordner"},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, ""},
        {"too large",
         [](const std::string& p) {
             WriteFile(p, "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
             // Makes the file one byte larger than 32 MiB, 33554433 bytes. Growing it by
             // resize_file spares the test from writing that much.
             fs::resize_file(p, (uint64_t{32} << 20) + 1);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all copes with what the round before left, whether a folder, a pipe or a file.
        fs::remove_all(ini);
        WriteRows(list, FiveRows());
        c.make(ini);
        struct stat before {};
        // lstat looks at the entry without opening it. Reading a pipe would wait for a writer that
        // never comes.
        ASSERT_EQ(::lstat(ini.c_str(), &before), 0);
        const size_t logged = log().size();
        zusatzfilter::ZF01 w;
        TestResponder::Push("msgbox OK");
        runZF01(w);
        EXPECT_EQ(TestResponder::Pending(), 0u);
        EXPECT_EQ(w.LetzterLauf().outcome, modZusatzfilter::Outcome::FileError);
        const auto lines = log();
        std::vector<std::string> boxes;
        // The log may hold other kinds of line too, so only message boxes since the start of this
        // round are counted.
        for (size_t i = logged; i < lines.size(); ++i)
            if (lines[i].rfind("msgbox", 0) == 0)
                boxes.push_back(lines[i]);
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_NE(boxes[0].find(ini), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
        EXPECT_EQ(ReadFile(list), Bytes(FiveRows()));
        struct stat after {};
        ASSERT_EQ(::lstat(ini.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        // The times are compared down to the nanosecond, so even a rewrite with the same size and
        // mode would be noticed.
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_FALSE(fs::exists(list + ".~bak")) << "no backup";
        EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w)) << "nothing to take back";
    }
    // The last round leaves a very large file behind, which goes before the folder is tidied.
    fs::remove_all(ini);
}

TEST_F(ZusatzfilterWindow, RunHoldsTheWindowAndStopsOnCancel)
{
    std::vector<TippSatz> rows;
    // A thousand rows with ids from 7 to 7000, enough for the progress bar to move while the run
    // is still going.
    for (int i = 1; i <= 1000; ++i)
        rows.push_back(RowOfId(i * 7));
    WriteRows(list, rows);
    zusatzfilter::ZF01 w;
    w.EnsureLoaded();
    // This test shows the window, since it asks for isVisible and tries to close it.
    w.show();
    bool checked = false;
    // the user clicks as soon as the bar moves
    QObject::connect(ctl::Named<ui::ProgressBar>(w, "sevProgressBar1"), &QProgressBar::valueChanged, &w, [&](int value) {
        // The handler acts once, and only in the middle of the pass. Without checked it would fire
        // at every step of the bar and would also stop the second run further down.
        if (checked || !w.IsBusy() || value <= 1)
            return;   // not yet in the pass over the rows
        checked = true;
        // inside the run: only the cancel button acts, the window stays
        EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 0)->isEnabled());
        EXPECT_FALSE(ctl::Named<ui::Grid>(w, "Grid1")->isEnabled());
        EXPECT_FALSE(ctl::At<QLineEdit>(w, "txtVal", 0)->isEnabled());
        EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 1)->isEnabled());
        // Closing during the run has to be refused: the run is still on the stack below this
        // handler and uses the window.
        EXPECT_FALSE(w.close());
        EXPECT_TRUE(w.isVisible());
        // The click only asks for the stop. The run goes on after the handler returns and ends at
        // its next check.
        ctl::At<QPushButton>(w, "cmdButton", 1)->click();
    });
    ctl::At<QLineEdit>(w, "txtVal", 0)->setText("0");
    ctl::At<QLineEdit>(w, "txtVal", 1)->setText("1");
    // Returns when the run has ended, so the lambda above was executed inside this call.
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(w.LetzterLauf().outcome, modZusatzfilter::Outcome::Aborted);
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    // The stopped run had a work file for the passing rows; it must not stay beside the list.
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~flt")));
    // Only the first 23 characters are compared, because the row at which the stop took hold is
    // not fixed.
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 4).left(23), "Filtervorgang bei Tipp ");
    // the list as it was, not the counts of the rows judged before the stop
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 1), panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 3).replace("nachher", "vorher"));
    // Rows judged before the stop are not counted as deleted, since the list was not replaced.
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 2), "gelöscht: 0");
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 0)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 1)->isEnabled());
    EXPECT_FALSE(w.IsBusy());
    // ready for the next run, which runs to its end
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 2)->isVisible() && ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisible()) << "nothing to take back";
    // checked is still true, so the handler returns at once and this run is not stopped.
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    EXPECT_EQ(w.LetzterLauf().outcome, modZusatzfilter::Outcome::Done);
    // The row counter ends one past the last row: with 1000 rows before the run it stands at 1001.
    EXPECT_EQ(w.LetzterLauf().current, w.LetzterLauf().before + 1) << "every row judged";
}

// Adds the real draws to the fixture. Tests may alter draws, but must then write the file again
// before they open the window.
class ZF04Window : public ZusatzfilterWindow {
protected:
    void SetUp() override
    {
        ZusatzfilterWindow::SetUp();
        draws = RealDraws();
        WriteFile(gZiehungsDatei, RecordBytes(draws));
    }
    std::vector<ZiehungSatz> draws;
};

TEST_F(ZF04Window, OpensOnTheLatest52DrawsWithTheStoredLimit)
{
    // The indices below are worked out for 101 draws, so the test stops here if the data has
    // another number.
    ASSERT_EQ(draws.size(), 101u);
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    EXPECT_EQ(w.windowTitle(), "ZF04 - Jahrestrend");
    // List positions count from 0: 101 - 52 = 49 is draw 50, and position 100 is draw 101. Both
    // ends belong to the period, which makes 52 draws.
    EXPECT_EQ(ctl::Named<QComboBox>(w, "cmbVON")->currentIndex(), 101 - 52);
    EXPECT_EQ(ctl::Named<QComboBox>(w, "cmbBis")->currentIndex(), 100);
    EXPECT_EQ(w.Ziehungen(), 52);
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 1), "52 Ziehungen");
    // Nothing is stored for the limit in this set-up, so 9 is the value used in that case.
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 2), "Filtergrenze = 9");
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 4), "zum Ändern der Filtergrenze hier klicken!");
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 1)->isVisibleTo(&w));
    // Command1(0) moves the period back and Command1(1) forward; a direction is off when that end
    // of the draws is reached.
    EXPECT_TRUE(ctl::At<QPushButton>(w, "Command1", 0)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(w, "Command1", 1)->isEnabled()) << "the end field is on the last draw";

    // the chart: counts of draws 50..101, those under 9 below the line
    modZF04::Zaehler want{};
    // Counts the same 52 draws by hand, index 49 to 100. want has a place for each number and its
    // index is the number itself.
    for (size_t d = 49; d < 101; ++d)
        for (uint8_t n : draws[d].Zahlen)
            ++want[n];
    EXPECT_EQ(w.Zaehlung(), want);
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->PointCount(), 50);
    // A number that reaches the limit keeps its count and a rarer one is drawn downwards: with
    // limit 9, a count of 9 gives 9 and a count of 8 gives -8.
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->Value(1, n), want[static_cast<size_t>(n)] >= 9 ? want[static_cast<size_t>(n)]
                                                                           : -want[static_cast<size_t>(n)]);
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->Title(), "EuroJackpot - Jahrestrend");
    EXPECT_TRUE(ctl::Named<ui::Graph>(w, "Graph1")->Footer().endsWith("= 52 Ziehungen"));
    EXPECT_FALSE(ctl::Named<ui::Graph>(w, "Graph1")->AxisAuto());
    // The axis goes one below the negative limit, -(9 + 1) = -10, so the longest downward bar, at
    // -8, still fits.
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->AxisMinimum(), -10);

    // "+1" is off at the end, "-1" moves both fields back one draw
    ctl::At<QPushButton>(w, "Command1", 0)->click();
    // Both fields move together, from 49 to 48 and from 100 to 99, so the period keeps its 52
    // draws. The forward button comes on because draw 101 is now free again.
    EXPECT_EQ(ctl::Named<QComboBox>(w, "cmbVON")->currentIndex(), 101 - 53);
    EXPECT_EQ(ctl::Named<QComboBox>(w, "cmbBis")->currentIndex(), 99);
    EXPECT_TRUE(ctl::At<QPushButton>(w, "Command1", 1)->isEnabled());
    EXPECT_EQ(w.Ziehungen(), 52);
}

TEST_F(ZF04Window, ATypedWeekCodeTakesTheWeeksFridayDraw)
{
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    // the first week with two draws (Tuesday and Friday)
    size_t d = 1;
    // Stops at the first draw that has the same week text as the one before it. That is the later
    // of the two, so d is the position of the Friday draw.
    while (d < draws.size() && draws[d].WocheText() != draws[d - 1].WocheText())
        ++d;
    ASSERT_LT(d, draws.size());
    const std::string woche = draws[d].WocheText();
    // The typed code is made of characters 0 and 1 and characters 5 and 6 of the week text, four
    // in all.
    const QString code = QString::fromStdString(woche.substr(0, 2) + woche.substr(5, 2));
    // without a weekday letter a week is its Friday draw, in both fields
    testenv::typeInto(ctl::Named<QComboBox>(w, "cmbVON"), code, true);
    // Positions count from 0 just as d does; the draw number that ErsteZiehung gives counts from
    // 1, hence d + 1 further down.
    EXPECT_EQ(ctl::Named<QComboBox>(w, "cmbVON")->currentIndex(), static_cast<int>(d));
    testenv::typeInto(ctl::Named<QComboBox>(w, "cmbBis"), code, true);
    EXPECT_EQ(ctl::Named<QComboBox>(w, "cmbBis")->currentIndex(), static_cast<int>(d));
    EXPECT_EQ(w.ErsteZiehung(), static_cast<int>(d) + 1);
    EXPECT_EQ(w.Ziehungen(), 1);
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 1), "1 Ziehungen");
    // One draw has five numbers, so the counts must add up to 5. A larger sum would mean that the
    // old period is still being shown.
    int counted = 0;
    for (int n = 1; n <= 50; ++n)
        counted += w.Zaehlung()[static_cast<size_t>(n)];
    EXPECT_EQ(counted, 5) << "the period was counted again";
}

TEST_F(ZF04Window, FewerThan52DrawsStartAtTheFirst)
{
    // Shortens the draws below the usual period of 52. The start would fall before the first draw
    // and has to stop there.
    draws.resize(30);
    WriteFile(gZiehungsDatei, RecordBytes(draws));
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    EXPECT_EQ(ctl::Named<QComboBox>(w, "cmbVON")->currentIndex(), 0);
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 1), "30 Ziehungen");
    // Start and end lie on the first and last draw, so there is no room to move in either
    // direction.
    EXPECT_FALSE(ctl::At<QPushButton>(w, "Command1", 0)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(w, "Command1", 1)->isEnabled());
}

TEST_F(ZF04Window, LimitAndBlockedNumbersAreAskedFor)
{
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    // a refused answer changes nothing
    for (const char* answer : {"input abc", "cancel", "input 40000"}) {
        TestResponder::Push(answer);
        // Here the question is opened from panel 3 and below from panel 1, so the click is not
        // bound to a single panel.
        ctl::Named<ui::StatusBar>(w, "StatusBar1")->ClickPanel(3);
        EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 2), "Filtergrenze = 9") << answer;
        // Reading with "-" as default tells a missing key from a stored one: a refused answer must
        // not write even the old value.
        EXPECT_EQ(platform::profile::GetString("ZUSATZFILTER", "ZF04", "-", gHauptIni), "-");
    }
    TestResponder::Push("input 15");
    ctl::Named<ui::StatusBar>(w, "StatusBar1")->ClickPanel(1);
    // The accepted limit is stored in the main settings file at once, without waiting for the
    // window to close.
    EXPECT_EQ(platform::profile::GetString("ZUSATZFILTER", "ZF04", "-", gHauptIni), "15");
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 2), "Filtergrenze = 15");
    // The axis follows the new limit, -(15 + 1) = -16, so the chart was drawn again.
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->AxisMinimum(), -16);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back().rfind("input\tZF04-Filtergrenze ändern\tWo soll die neue Filtergrenze sein?", 0), 0u)
        << log().back();

    // Of the five entries only 5 and 12 lie within 1 to 50; 0, 51 and -3 are dropped without a
    // message. What is kept has two digits and a blank after each number.
    TestResponder::Push("input 5 12 0 51 -3");
    w.AskSperrzahlen();
    EXPECT_EQ(w.Gesperrt(), "05 12 ");
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 3), "FA: 05 12 ");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->ToolTip(3), "Filterausnahme(n)");
    // An answer without numbers is taken as a wish to block none and clears both the list and its
    // panel.
    TestResponder::Push("input ");
    w.AskSperrzahlen();
    EXPECT_EQ(w.Gesperrt(), "");
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 3), "");
}

TEST_F(ZF04Window, RunKeepsTheTickedRatiosAndWritesItsLine)
{
    std::vector<TippSatz> rows;
    // Makes 16 rows of five neighbouring numbers, from 1 2 3 4 5 in steps of three up to 46 47 48
    // 49 50.
    for (int b = 1; b <= 46; b += 3)
        rows.push_back(RowOf({b, b + 1, b + 2, b + 3, b + 4}));
    WriteRows(list, rows);
    // The limit is read while the window loads, so it has to be stored before that.
    platform::profile::WriteString("ZUSATZFILTER", "ZF04", "6", gHauptIni);
    zusatzfilter::ZF04 w;
    w.EnsureLoaded();
    ctl::At<QCheckBox>(w, QString::fromUtf8("chkVerhältnis"), 1)->setChecked(true);
    ctl::At<QCheckBox>(w, QString::fromUtf8("chkVerhältnis"), 2)->setChecked(true);
    // The expectation uses the window's own counts with the limit 6, no blocked numbers and the
    // ticks at positions 1 and 2. It therefore checks that the window hands its settings on to the
    // filter, not the counting.
    auto keep = modZF04::Jahrestrend(w.Zaehlung(), 6, "", {false, true, true, false, false, false});
    std::vector<TippSatz> kept;
    for (const auto& t : rows)
        if (keep(t))
            kept.push_back(t);
    // If the filter kept none or all of the rows, the file comparison could hold for the wrong
    // reason.
    ASSERT_GT(kept.size(), 0u);
    ASSERT_LT(kept.size(), rows.size());

    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    EXPECT_EQ(ReadFile(list), Bytes(kept));
    const std::string line = platform::profile::GetString("ZUSATZFILTER", "ZF04", "", testenv::OpenCompanion());
    // The settings text starts with a blank, then the period as the two fields show it, then the
    // ticked ratios.
    const std::string settings = " " + ctl::Named<QComboBox>(w, "cmbVON")->currentText().toStdString() + "-"
        + ctl::Named<QComboBox>(w, "cmbBis")->currentText().toStdString() + ": 1:4, 2:3, ";
    EXPECT_EQ(line.substr(0, settings.size()), settings);
    // Counted in characters and not in bytes. The value is filled up to a fixed width, and the
    // number of deleted rows ends it on the right.
    EXPECT_EQ(vb::CharCount(line), 115u);
    EXPECT_EQ(line.substr(line.size() - std::to_string(rows.size() - kept.size()).size()),
              std::to_string(rows.size() - kept.size()));
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
    // The cancel button is there only while a run is going; the take-back has followed the run
    // button.
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 1)->isVisibleTo(&w));

    ctl::At<QPushButton>(w, "cmdButton", 3)->click();
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
    EXPECT_EQ(panel(ctl::Named<ui::StatusBar>(w, "StatusBar1"), 4), "");
}

// ------------------------------------------------------------ ZF07

// ZF07 and ZF08 with a companion file without chosen numbers, the real
// draws and a fresh printer.
class KolonnenWindow : public ZusatzfilterWindow {
protected:
    void SetUp() override
    {
        ZusatzfilterWindow::SetUp();
        // The base class's companion is replaced by one whose lists of chosen numbers are empty,
        // so no selection from there plays a part.
        WriteFile(testenv::OpenCompanion(), "[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");
        WriteFile(gZiehungsDatei, RecordBytes(RealDraws()));
        // The printer is a global that outlives a window, so settings from an earlier test are put
        // back to their defaults.
        platform::printer::Current() = {};
    }
    // Points count from 1 and the dump has three lines before the first, so point 1 is found at
    // index 3.
    QString graphLine(ui::Graph* g, int point) { return g->Dump().at(2 + point); }
};

// 03 07 18 22 41 "UUGGU" (2U+2G), 10 20 31 40 50 "GGUGG" (2x2G), 01 02 03 04 05 "UGUGU" (keine)
std::vector<TippSatz> ThreeRows()
{
    return {RowOf({3, 7, 18, 22, 41}, 0, 0, "0000001"), RowOf({10, 20, 31, 40, 50}, 0, 0, "0000002"),
            RowOf({1, 2, 3, 4, 5}, 0, 0, "0000003")};
}

TEST_F(KolonnenWindow, ZF07ShowsTheListWithPatternsAndKeepsTheTicks)
{
    WriteRows(list, ThreeRows());
    // Stores a tick before the window loads, as an earlier session would have left it.
    platform::profile::WriteString("Controls ZF07", "chkConnector(13)", "1", gControlsIni);
    {
        zusatzfilter::ZF07 w;
        w.EnsureLoaded();
        EXPECT_TRUE(ctl::At<QCheckBox>(w, "chkConnector", 13)->isChecked());
        EXPECT_TRUE(ctl::At<QCheckBox>(w, "chkConnector", 13)->font().bold()) << "a ticked class is shown bold";
        EXPECT_FALSE(ctl::At<QCheckBox>(w, "chkConnector", 12)->font().bold());
        EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 3);
        EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(1), "3 Tipps");
        const auto grid = ctl::Named<ui::Grid>(w, "Grid1")->DumpText();
        ASSERT_GE(grid.size(), 4);
        EXPECT_EQ(grid[0], "TippNr\t\tZ1\tZ2\tZ3\tZ4\tZ5\t\t€1\t€2\t\tKolonne\t\tU\tG\t");
        // 03 and 07 are odd, 18 and 22 even, 41 odd. That gives UUGGU with one pair of each kind,
        // shown as 1x2 in both of the last columns.
        EXPECT_EQ(grid[1], "1\t\t03\t07\t18\t22\t41\t\t03\t09\t\tUUGGU\t\t1x2\t1x2\t");
        EXPECT_EQ(grid[2], "2\t\t10\t20\t31\t40\t50\t\t03\t09\t\tGGUGG\t\t\t2x2\t");
        EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Cell(1, 12).back, QColor(0xFF, 0xFF, 0xC0));
        EXPECT_TRUE(ctl::Named<ui::Grid>(w, "Grid1")->isVisibleTo(&w));
        EXPECT_FALSE(ctl::Named<ui::Grid>(w, "Grid2")->isVisibleTo(&w));

        // the run button follows the ticks on every click
        EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
        // A stored tick alone did not enable the run button. This click removes that tick and the
        // next one sets it again, and only then does the button come on.
        ctl::At<QCheckBox>(w, "chkConnector", 13)->click();
        EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
        ctl::At<QCheckBox>(w, "chkConnector", 13)->click();
        EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
        ctl::At<QCheckBox>(w, "chkConnector", 0)->click();
        EXPECT_TRUE(ctl::At<QCheckBox>(w, "chkConnector", 0)->font().bold());
        // Closing stores the ticks. The value is read back after the block, when the window is
        // gone.
        EXPECT_TRUE(w.close());
    }
    EXPECT_EQ(platform::profile::GetString("Controls ZF07", "chkConnector(0)", "", gControlsIni), "1");

    // an empty list shows one empty row
    WriteRows(list, {});
    zusatzfilter::ZF07 w;
    w.EnsureLoaded();
    // The grid keeps one blank row for an empty list, so the number of tips has to be read from
    // the panel and not from the rows.
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 1);
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->CellText(1, 3), "");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(1), "0 Tipps");
}

TEST_F(KolonnenWindow, ZF07AnalysisDrawsCountsPlusOneAndDisablesAbsentClasses)
{
    // 1 3 4 5 7 is odd odd even odd odd, two odd pairs, and falls into class 11. The sixth row is
    // UUGGU and falls into class 13.
    std::vector<TippSatz> rows(5, RowOf({1, 3, 4, 5, 7}));   // all "UUGUU"
    rows.push_back(RowOf({3, 7, 18, 22, 41}));
    WriteRows(list, rows);
    zusatzfilter::ZF07 w;
    w.EnsureLoaded();
    // Ticks a class that no row has, to see what the analysis does with such a tick.
    ctl::At<QCheckBox>(w, "chkConnector", 6)->click();   // "5 (G)erade": no such row
    ctl::At<QPushButton>(w, "cmdButton", 5)->click();
    // Klassen() counts classes from 0, while the chart points count from 1: class 11 is point 12.
    EXPECT_EQ(w.Klassen()[11], 5);
    EXPECT_EQ(w.Klassen()[13], 1);
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->Title(), "KOLONNEN-Analyse ungrader/gerader Zahlen");
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->Footer(), "Liste.qxt: 6 Tippreihen");
    // The bar is one higher than the count, 5 + 1 = 6, so a class without rows still shows a bar
    // of 1. The real count follows as the second value.
    EXPECT_EQ(graphLine(ctl::Named<ui::Graph>(w, "Graph1"), 12), "point\t12\t2x2U\t6\t5\t");
    EXPECT_EQ(graphLine(ctl::Named<ui::Graph>(w, "Graph1"), 1), "point\t1\t1x2 (G)erade\t1\t0\t");
    // The checksum adds the counts and not the bars: 5 + 1 = 6, the number of rows in the list.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(5), "Grafik-Prüfsumme 6");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(4), "Analyse fertig");
    // A class without rows is switched off and loses its tick, because a run for it could keep
    // nothing.
    EXPECT_FALSE(ctl::At<QCheckBox>(w, "chkConnector", 6)->isEnabled());
    EXPECT_FALSE(ctl::At<QCheckBox>(w, "chkConnector", 6)->isChecked());
    EXPECT_TRUE(ctl::At<QCheckBox>(w, "chkConnector", 11)->isEnabled());
    // The run button stays on after the analysis although the only tick has just been taken away.
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());

    // a run enables every class box again
    ctl::At<QCheckBox>(w, "chkConnector", 11)->click();
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    EXPECT_EQ(w.LetzterLauf().outcome, modZusatzfilter::Outcome::Done);
    // After the run the counts belong to a list that no longer exists, so the boxes are released.
    // The lost tick does not come back.
    EXPECT_TRUE(ctl::At<QCheckBox>(w, "chkConnector", 6)->isEnabled());
    EXPECT_FALSE(ctl::At<QCheckBox>(w, "chkConnector", 6)->isChecked());
}

TEST_F(KolonnenWindow, ZF07RunKeepsTheTickedClassesAndTakesThemBack)
{
    WriteRows(list, ThreeRows());
    const std::string iniBefore = ReadFile(testenv::OpenCompanion());
    zusatzfilter::ZF07 w;
    w.EnsureLoaded();

    // nothing ticked: the message, no backup
    ctl::At<QPushButton>(w, "cmdButton", 2)->setEnabled(true);
    // The button was switched on by hand, so the click gets as far as the run's own check for
    // ticks, which raises this box.
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back(), "msgbox\tKeine Filteroption gewählt\tBitte wählen Sie mindestens eine Filteroption "
                            "und\\nstarten Sie die Filterfunktion erneut.");
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));

    ctl::At<QCheckBox>(w, "chkConnector", 0)->click();
    ctl::At<QCheckBox>(w, "chkConnector", 11)->click();
    ctl::At<QCheckBox>(w, "chkConnector", 13)->click();
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    EXPECT_EQ(w.LetzterLauf().outcome, modZusatzfilter::Outcome::Done);
    // Only UUGGU fits a ticked class, number 13. GGUGG belongs to a class that is not ticked, and
    // UGUGU has no pair at all.
    EXPECT_EQ(ReadFile(list), Bytes({ThreeRows()[0]}));
    const std::string value = platform::profile::GetString("ZUSATZFILTER", "ZF07", "", testenv::OpenCompanion());
    // The classes are listed from the highest index down: 13, 11, 0. Their text takes 13
    // characters, 101 blanks follow, and the number of deleted rows is character 115.
    EXPECT_EQ(value, " 2U2G 2x2U 2G" + std::string(115 - 13 - 1, ' ') + "2");
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 1) << "the grid reads the new list";
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));

    ctl::At<QPushButton>(w, "cmdButton", 3)->click();
    EXPECT_EQ(ReadFile(list), Bytes(ThreeRows()));
    // The companion is compared as a whole, so the take-back has to remove the protocol and not
    // just the rows.
    EXPECT_EQ(ReadFile(testenv::OpenCompanion()), iniBefore);
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 3);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(1), "3 Tipps");
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
}

TEST_F(KolonnenWindow, ZF07DrawAnalysisCountsTheRangeAndUnticksTheSingleRunClasses)
{
    WriteRows(list, ThreeRows());
    zusatzfilter::ZF07 w;
    w.EnsureLoaded();
    // Four ticks are set, of which the draw analysis is to remove those at 0 and 7 and leave those
    // at 8 and 13.
    for (int i : {0, 7, 8, 13})
        ctl::At<QCheckBox>(w, "chkConnector", static_cast<size_t>(i))->click();
    ctl::At<QPushButton>(w, "cmdButton", 6)->click();
    EXPECT_FALSE(ctl::At<QCheckBox>(w, "chkConnector", 0)->isChecked());
    EXPECT_FALSE(ctl::At<QCheckBox>(w, "chkConnector", 7)->isChecked());
    EXPECT_TRUE(ctl::At<QCheckBox>(w, "chkConnector", 8)->isChecked());
    EXPECT_TRUE(ctl::At<QCheckBox>(w, "chkConnector", 13)->isChecked());
    const int draws = static_cast<int>(RealDraws().size());
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->Rows(), draws);
    // The two grids share the place, so exactly one of them is visible: after this analysis the
    // one with the draws.
    EXPECT_TRUE(ctl::Named<ui::Grid>(w, "Grid2")->isVisibleTo(&w));
    EXPECT_FALSE(ctl::Named<ui::Grid>(w, "Grid1")->isVisibleTo(&w));
    // Every draw falls into one class, so the counts add up to the number of draws.
    EXPECT_EQ(modZF07::Pruefsumme(w.Klassen()), draws);
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->Footer(), QString("%1 Ziehungen").arg(draws));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(5), QString("Grafik-Prüfsumme %1").arg(draws));
    // each draw's row carries its pattern
    const ZiehungSatz first = RealDraws()[0];
    // The expected pattern comes from the odd and even numbers of the draw through the module's
    // own functions, without reading it from the window.
    const std::string k = modZF07::KolonneOfIndex(modZF07::ParityIndex(first.Zahlen));
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->CellText(1, 12).toStdString(), k);
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->CellText(1, 1), "1");

    // a start after the end: no draws, every bar 1
    ctl::Named<QComboBox>(w, "cmbVON")->setCurrentIndex(ctl::Named<QComboBox>(w, "cmbVON")->count() - 1);
    // The start is now on the last draw and the end on the first. The fields are not put right;
    // the analysis treats the period as empty.
    ctl::Named<QComboBox>(w, "cmbBis")->setCurrentIndex(0);
    ctl::At<QPushButton>(w, "cmdButton", 6)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->Footer(), "0 Ziehungen");
    // Empty classes show the bar 0 + 1 = 1 next to the real count 0.
    for (int p = 1; p <= modZF07::kKlassen; ++p)
        EXPECT_TRUE(graphLine(ctl::Named<ui::Graph>(w, "Graph1"), p).contains("\t1\t0\t")) << graphLine(ctl::Named<ui::Graph>(w, "Graph1"), p).toStdString();

    // a typed week code with two draws: its Friday draw in both fields
    const auto all = RealDraws();
    size_t d = 1;
    // Finds the second draw of the first week that has two; d is its position counted from 0.
    while (d < all.size() && all[d].WocheText() != all[d - 1].WocheText())
        ++d;
    ASSERT_LT(d, all.size());
    const std::string woche = all[d].WocheText();
    const QString code = QString::fromStdString(woche.substr(0, 2) + woche.substr(5, 2));
    testenv::typeInto(ctl::Named<QComboBox>(w, "cmbVON"), code, true);
    testenv::typeInto(ctl::Named<QComboBox>(w, "cmbBis"), code, true);
    ctl::At<QPushButton>(w, "cmdButton", 6)->click();
    EXPECT_EQ(w.ErsteZiehung(), static_cast<int>(d) + 1);
    ASSERT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->Rows(), 1);
    // The draw keeps its own number d + 1 in column 1, although it is the first and only row of
    // the grid.
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->CellText(1, 1), QString::number(d + 1));
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->Footer(), "1 Ziehungen");

    // the tip analysis brings the tip grid back to the front
    ctl::At<QPushButton>(w, "cmdButton", 5)->click();
    EXPECT_TRUE(ctl::Named<ui::Grid>(w, "Grid1")->isVisibleTo(&w));
    // The draw grid still holds its row but is hidden, so visibility and not the number of rows
    // tells which analysis is current.
    EXPECT_FALSE(ctl::Named<ui::Grid>(w, "Grid2")->isVisibleTo(&w));
}

// ------------------------------------------------------------ ZF08

TEST_F(KolonnenWindow, ZF08AnalysesLabelsTheRatiosAndAppliesPresets)
{
    WriteRows(list, TenRatioRows());
    zusatzfilter::ZF08 w;
    w.EnsureLoaded();
    // Before an analysis there are no counts and no average, so neither the run button nor the
    // frame can be used.
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    EXPECT_FALSE(ctl::Named<ui::Frame>(w, "sevFrame2")->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 1)->isVisibleTo(&w));
    EXPECT_EQ(ctl::At<QCheckBox>(w, "sevCheck1", 1)->text(), "4.1 Oben/Unten");
    ctl::At<QCheckBox>(w, "sevCheck1", 0)->click();
    EXPECT_EQ(ctl::Named<QLabel>(w, "Label1")->text(), "") << "no counts before an analysis";
    // A second click takes the tick away again, so that the analysis starts with no ratio chosen.
    ctl::At<QCheckBox>(w, "sevCheck1", 0)->click();

    ctl::At<QPushButton>(w, "cmdButton", 5)->click();
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    EXPECT_TRUE(ctl::Named<ui::Frame>(w, "sevFrame2")->isEnabled());
    // The analysis replaces the plain label by the ratio and its count, right-aligned in a fixed
    // width.
    EXPECT_EQ(ctl::At<QCheckBox>(w, "sevCheck1", 0)->text(), "5:0 =     2");
    EXPECT_EQ(ctl::At<QCheckBox>(w, "sevCheck1", 1)->text(), "4:1 =     7");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(1), "Liste");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(2), "WZ-Anz: 12");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(3), "Durchschnitt: 4");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(4), "Analyse beendet.");
    // The points run against the boxes: box 0 with 5:0 is point 6, and box 1 with 4:1 is point 5.
    // Unlike in ZF07 the bar equals the count.
    EXPECT_EQ(graphLine(ctl::Named<ui::Graph>(w, "Graph1"), 6), "point\t6\t5:0\t2\t2\t");
    EXPECT_EQ(graphLine(ctl::Named<ui::Graph>(w, "Graph1"), 5), "point\t5\t4:1\t7\t7\t");
    EXPECT_EQ(ctl::Named<ui::Graph>(w, "Graph1")->Footer(), "Tippname: Liste,   WZ: 12,   Durchschnitt: 4");

    ctl::At<QRadioButton>(w, "optSAW", 3)->click();   // "3;4;5"
    // The preset names the ratios by their first number, so 3;4;5 ticks 3:2, 4:1 and 5:0, the
    // boxes 0 to 2.
    for (int u = 0; u < 6; ++u)
        EXPECT_EQ(ctl::At<QCheckBox>(w, "sevCheck1", static_cast<size_t>(u))->isChecked(), u <= 2) << u;
    // The counts of the ticked ratios are added: 2 + 7 + 1 = 10, which is the whole list.
    EXPECT_EQ(ctl::Named<QLabel>(w, "Label1")->text(), "Tipp-Anzahl gewählter Verteilungen: 10");
    ctl::At<QCheckBox>(w, "sevCheck1", 2)->click();   // by hand: the preset lets go
    // Once a box is changed by hand the ticks no longer match the preset, so it must not stay
    // chosen. The sum drops to 2 + 7 = 9.
    EXPECT_FALSE(ctl::At<QRadioButton>(w, "optSAW", 3)->isChecked());
    EXPECT_EQ(ctl::Named<QLabel>(w, "Label1")->text(), "Tipp-Anzahl gewählter Verteilungen: 9");
}

TEST_F(KolonnenWindow, ZF08WritesANewListOnlyUnderAFreshOrConfirmedName)
{
    WriteRows(list, TenRatioRows());
    const std::string iniBefore = ReadFile(testenv::OpenCompanion());
    zusatzfilter::ZF08 w;
    w.EnsureLoaded();
    ctl::At<QPushButton>(w, "cmdButton", 5)->click();
    // Only 5:0 is ticked, which two of the ten rows have.
    ctl::At<QCheckBox>(w, "sevCheck1", 0)->click();

    // an empty name: the Part's message, no file
    TestResponder::Push("input  ");
    // Answers are taken in the order they were pushed: first the name that is asked for, then the
    // box that refuses it.
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    EXPECT_EQ(log().back(), "msgbox\tUnbekannter Fehler!\tWährend des Filtervorganges ist ein Fehler "
                            "aufgetreten!\\nDie Filterung konnte nicht durchgeführt werden!");
    // the open list's own name is refused
    TestResponder::Push("input Liste");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    // The first 33 characters are the kind, the title and the tab after it. The text itself is
    // left open.
    EXPECT_EQ(log().back().substr(0, 33), "msgbox\tIn neue Tippliste filtern\t");

    TestResponder::Push("input Neu");
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    EXPECT_EQ(w.LetzterLauf().outcome, modZF08::Outcome::Done);
    // The two rows with 5:0 go into the new file. The open list and its companion must stay as
    // they were, which is checked just below.
    EXPECT_EQ(ReadFile(tmp("Neu.qxt")), Bytes({TenRatioRows()[0], TenRatioRows()[1]}));
    EXPECT_NE(ReadFile(tmp("Neu.ini")).find("ZF08= 5:0   ø4;"), std::string::npos);
    EXPECT_EQ(ReadFile(list), Bytes(TenRatioRows()));
    EXPECT_EQ(ReadFile(testenv::OpenCompanion()), iniBefore);
    // Ten rows less the two that were written.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(2), "gelöscht: 8");

    // an existing list stays unless the user says Yes
    ctl::At<QCheckBox>(w, "sevCheck1", 1)->click();
    TestResponder::Push("input Neu");
    TestResponder::Push("msgbox No");
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    // After No the file still has its two rows, although the ticks would now let nine through.
    EXPECT_EQ(ReadFile(tmp("Neu.qxt")), Bytes({TenRatioRows()[0], TenRatioRows()[1]}));
    // Kept before the overwriting, to compare with what is later found in the trash.
    const std::string newIniBefore = ReadFile(tmp("Neu.ini"));
    TestResponder::Push("input Neu");
    TestResponder::Push("msgbox Yes");
    ctl::At<QPushButton>(w, "cmdButton", 2)->click();
    // The file is replaced and not added to: 2 rows with 5:0 and 7 with 4:1 make 9.
    EXPECT_EQ(fs::file_size(tmp("Neu.qxt")), 9u * sizeof(TippSatz));
    // what the Yes replaced lies in the trash, list and companion
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/Neu.qxt")), Bytes({TenRatioRows()[0], TenRatioRows()[1]}));
    // The trash folder lies in the test's own data folder. Both files are found there under their
    // plain names.
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/Neu.ini")), newIniBefore);
}

// A read-only list of the typed name, in any case: one box naming it, no
// question, and the list keeps its bytes and its mode.
TEST_F(KolonnenWindow, ZF08RefusesAReadOnlyListInOneBox)
{
    WriteRows(list, TenRatioRows());
    // A single row no run here would write alone, so a changed file is easy to tell.
    const std::string kept = Bytes({TenRatioRows()[3]});
    WriteFile(tmp("Neu.qxt"), kept);
    ::chmod(tmp("Neu.qxt").c_str(), 0444);
    zusatzfilter::ZF08 w;
    w.EnsureLoaded();
    ctl::At<QPushButton>(w, "cmdButton", 5)->click();
    ctl::At<QCheckBox>(w, "sevCheck1", 0)->click();
    // The second name differs in case and brings its own ending, yet it must lead to the same
    // existing list.
    for (const char* typed : {"Neu", "NEU.QXT"}) {
        const size_t before = log().size();
        TestResponder::Push(std::string("input ") + typed);
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(w, "cmdButton", 2)->click();
        const std::vector<std::string> all = log();
        // Counts only the boxes of this round. The question for the name is logged as another kind
        // of line and is not counted.
        const auto boxes = std::count_if(all.begin() + static_cast<std::ptrdiff_t>(before), all.end(),
                                         [](const std::string& l) { return l.rfind("msgbox", 0) == 0; });
        EXPECT_EQ(boxes, 1) << typed;
        EXPECT_NE(all.back().find("Neu.qxt"), std::string::npos) << all.back();
        EXPECT_EQ(ReadFile(tmp("Neu.qxt")), kept) << typed;
        struct stat st {};
        ::stat(tmp("Neu.qxt").c_str(), &st);
        // The mode is checked as well as the bytes, since a replaced file would not have kept
        // 0444.
        EXPECT_EQ(st.st_mode & 0777, 0444u) << typed;
    }
    // On a file system that tells upper from lower case, a plain look for the typed name would
    // miss the old list and make a second file.
    EXPECT_FALSE(fs::exists(tmp("NEU.QXT")));
    ::chmod(tmp("Neu.qxt").c_str(), 0644);
}

TEST_F(KolonnenWindow, ZF08EmptyListStopsTheAnalysisWithoutAMean)
{
    WriteRows(list, {});
    zusatzfilter::ZF08 w;
    w.EnsureLoaded();
    // An empty list has no numbers to average, so the analysis ends with this box before any
    // result is shown.
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(w, "cmdButton", 5)->click();
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back().substr(0, 24), "msgbox\tKeine Tippreihen\t");
    // The window stays as it was before the analysis: no run, no frame, and labels without counts.
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    EXPECT_FALSE(ctl::Named<ui::Frame>(w, "sevFrame2")->isEnabled());
    EXPECT_EQ(ctl::At<QCheckBox>(w, "sevCheck1", 0)->text(), "5:0 Oben/Unten");
}

// ------------------------------------------------------------ printout

TEST(GraphPrintArea, PortraitTakesTheUpperHalfLandscapeTheWholePage)
{
    // Page width and height, the orientation, and the area expected for them as left, top, width
    // and height.
    struct Case {
        double w, h;
        int orientation;
        zusatzfilter::GraphArea area;
    };
    // Left and top are 20 and the width is the page's less 30, 210 - 30 = 180. Across the page the
    // height is also less 30. Upright it is half the page less 30 without the fraction: 297 / 2 -
    // 30 = 118.5 gives 118, and 279.4 / 2 - 30 = 109.7 gives 109.
    const Case cases[] = {
        {210, 297, platform::printer::kPortrait, {20, 20, 180, 118}},
        {297, 210, platform::printer::kLandscape, {20, 20, 267, 180}},
        {215.9, 279.4, platform::printer::kPortrait, {20, 20, 185.9, 109}},
    };
    for (const Case& c : cases) {
        const auto a = zusatzfilter::GraphPrintArea(c.w, c.h, c.orientation);
        EXPECT_DOUBLE_EQ(a.x, c.area.x);
        EXPECT_DOUBLE_EQ(a.y, c.area.y);
        // 215.9 has no exact binary form, so the width is compared with a small tolerance.
        EXPECT_NEAR(a.w, c.area.w, 1e-9);
        EXPECT_DOUBLE_EQ(a.h, c.area.h);
    }
}

TEST_F(KolonnenWindow, BothWindowsPrintTheirTitleAndChart)
{
    WriteRows(list, TenRatioRows());
    zusatzfilter::ZF07 z7;
    z7.EnsureLoaded();
    // The analysis comes before printing, so that the charts have something to show.
    ctl::At<QPushButton>(z7, "cmdButton", 5)->click();
    zusatzfilter::ZF08 z8;
    z8.EnsureLoaded();
    ctl::At<QPushButton>(z8, "cmdButton", 5)->click();
    struct Case {
        QPushButton* print;
        const char* answer;
        const char* title;
        const char* pageSize;
    };
    // Yes stands for upright and No for across. The sizes are A4 in points, and the two values
    // change places with the answer.
    const Case cases[] = {
        {ctl::At<QPushButton>(z7, "cmdButton", 4), "msgbox Yes", "Zusatzfilter: KOLONNEN", "595 x 842"},
        {ctl::At<QPushButton>(z7, "cmdButton", 4), "msgbox No", "Zusatzfilter: KOLONNEN", "842 x 595"},
        {ctl::At<QPushButton>(z8, "cmdButton", 4), "msgbox Yes", "Zusatzfilter ZF08: Verhältnis über/unter Durchschnitt", "595 x 842"},
    };
    for (const Case& c : cases) {
        const std::string pdf = tmp("graph.pdf");
        // The file of the round before has to go, or a print that made nothing would pass on the
        // old one.
        fs::remove(pdf);
        TestResponder::Push("printer " + pdf);
        // The printer dialog comes first and the question about the orientation second, so the
        // answers are pushed in that order.
        TestResponder::Push(c.answer);
        c.print->click();
        ASSERT_EQ(PdfPages(pdf), 1) << c.title;
        EXPECT_NE(PdfText(pdf).find(c.title), std::string::npos) << PdfText(pdf);
        // The page size is read with the pdfinfo program from the finished file, so it shows what
        // was printed and not what was asked for.
        EXPECT_NE(RunOutput("pdfinfo '" + pdf + "'").find(c.pageSize), std::string::npos) << c.answer;
    }
    const auto question = log();
    EXPECT_NE(std::find(question.begin(), question.end(),
                        "msgbox\tAusrichtung beim Drucken\tIn welcher Papierausrichtung soll der Ausdruck erfolgen?"),
              question.end());

    // a cancelled dialog or question prints nothing
    const std::string pdf = tmp("nichts.pdf");
    // This window's dialog is cancelled, and a box follows that needs the OK. The other window
    // gets its printer but cancels at the question.
    TestResponder::Push("cancel");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(z7, "cmdButton", 4)->click();
    TestResponder::Push("printer " + pdf);
    TestResponder::Push("msgbox Cancel");
    ctl::At<QPushButton>(z8, "cmdButton", 4)->click();
    // Both ways of cancelling are covered by one check, since neither may leave a file under this
    // name.
    EXPECT_FALSE(fs::exists(pdf));

    // a PDF file that cannot be made: one box with its reason, the button
    // stays usable
    TestResponder::Push("printer " + tmp("fehlt/x.pdf"));
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    const size_t before = log().size();
    ctl::At<QPushButton>(z8, "cmdButton", 4)->click();
    const auto shown = log();
    ASSERT_GT(shown.size(), before);
    // The question about the orientation is logged as a box as well, so two lines are right: the
    // question and one message about the failure.
    EXPECT_EQ(std::count_if(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end(),
                            [](const std::string& l) { return l.rfind("msgbox\t", 0) == 0; }),
              2)
        << "the orientation's question and one box";
    // The message has to begin with the path the user chose; the reason after it is left open.
    EXPECT_EQ(shown.back().rfind("msgbox\tDrucken\t" + tmp("fehlt/x.pdf"), 0), 0u) << shown.back();
    EXPECT_TRUE(ctl::At<QPushButton>(z8, "cmdButton", 4)->isEnabled());
    // Nothing is left over, so the boxes that appeared and the answers pushed for them match in
    // number to the end.
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

} // namespace
