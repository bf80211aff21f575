// The guarantee window: its opening state from Pfade.ini, the folder choice,
// the stored result of a clicked file, saving the parameters, and the batch
// of selected files with its stop and the close during a run.
#include "SystemsFixture.h"
#include "WindowControls.h"
#include "SmallDisk.h"
#include "ListRows.h"

#include "platform/TextFile.h"
#include "platform/profile.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TestScript.h"
#include "systems/formLottoGarantie.h"
#include "systems/modGarantieBerechnung.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>

namespace test_formLottoGarantie_cases {
namespace g = modGarantieBerechnung;
namespace fs = std::filesystem;

namespace {

// The tests drive the real window through its named controls, either by script lines or by
// clicking a button directly. Pfade.ini in the home folder carries the folder and parameters, so
// it must be written before open(), which loads the window.
class formLottoGarantieTest : public testenv::SystemsTest {
protected:
    std::string pfade() { return home() + "/Pfade.ini"; }
    std::unique_ptr<formLottoGarantie> open()
    {
        auto f = std::make_unique<formLottoGarantie>();
        f->EnsureLoaded();
        f->show();   // the script steps act on what is on the screen
        return f;
    }
    // The position in the array is the option number stored as the first field of the Parameter
    // entry.
    static std::array<bool, 3> options(const formLottoGarantie& f)
    {
        const auto o = ctl::All<QRadioButton>(f, "optKomp");
        return {o.at(0)->isChecked(), o.at(1)->isChecked(), o.at(2)->isChecked()};
    }
    static ui::StatusBar* status(const formLottoGarantie& f) { return ctl::Named<ui::StatusBar>(f, "StatusBar1"); }
    // In the tests below index 1 stops a run, 3 starts the batch, 4 shows or hides the file list,
    // 5 asks for a folder and 6 opens the parameter frame.
    static QPushButton* button(const formLottoGarantie& f, int i) { return ctl::At<QPushButton>(f, "cmdButton", i); }
    static ui::FileList* files(const formLottoGarantie& f) { return ctl::Named<ui::FileList>(f, "fileDateiLaden"); }
    static QPlainTextEdit* result(const formLottoGarantie& f) { return ctl::Named<QPlainTextEdit>(f, "txtGarantie"); }
    // Perform returns an error text that is empty on success. A failed step is reported with its
    // line, but the test goes on.
    void step(QWidget* w, const QString& line)
    {
        const QString err = ui::TestScript::Perform(w, line);
        EXPECT_TRUE(err.isEmpty()) << line.toStdString() << ": " << err.toStdString();
    }
};

TEST_F(formLottoGarantieTest, OpeningStateFromPfadeIni)
{
    // The folder has to exist, because a stored folder that is gone falls back to the systems
    // folder.
    fs::create_directories(home() + "/Systeme/Eigene");
    // Parameter holds option, chkZusatzzahl and chkBZAusw, separated by commas. Missing fields
    // take the defaults: option 1, checked, unchecked. So "2" changes the option alone. The number
    // 7 is out of range and selects no option, while the unreadable "x" counts as 0 and selects
    // the first.
    const struct {
        const char* ordner;       // nullptr: no Pfade.ini
        const char* parameter;
        std::string folder;
        std::array<bool, 3> opt;
        bool zusatz, bank;
    } cases[] = {
        {nullptr, nullptr, home() + "/Systeme", {false, true, false}, true, false},
        {"", "2", home() + "/Systeme", {false, false, true}, true, false},
        {"", "7,1,1", home() + "/Systeme", {false, false, false}, true, true},
        {"", "0,0", home() + "/Systeme", {true, false, false}, false, false},
        {"/no/such/folder", "", home() + "/Systeme", {false, true, false}, true, false},   // gone: the systems folder
        {"SUB", "x,0,1", home() + "/Systeme/Eigene", {true, false, false}, false, true},
    };
    for (const auto& c : cases) {
        // Without this the entries of the case before would remain, and the case without a
        // Pfade.ini would not be tested.
        fs::remove(pfade());
        if (c.ordner) {
            // SUB stands for a path known only at run time, since the table holds plain character
            // pointers.
            const std::string o = std::string(c.ordner) == "SUB" ? home() + "/Systeme/Eigene" : c.ordner;
            platform::profile::WriteString("Garantieberechnung", "Ordner", o, pfade());
            platform::profile::WriteString("Garantieberechnung", "Parameter", c.parameter, pfade());
        }
        auto f = open();
        const std::string what = c.parameter ? c.parameter : "(none)";
        EXPECT_EQ(files(*f)->Path().toStdString(), c.folder) << what;
        EXPECT_EQ(status(*f)->Text(6).toStdString(), "aktuell gewählter Ordner: " + c.folder) << what;
        EXPECT_EQ(options(*f), c.opt) << what;
        EXPECT_EQ(ctl::Named<QCheckBox>(*f, "chkZusatzzahl")->isChecked(), c.zusatz) << what;
        EXPECT_EQ(ctl::Named<QCheckBox>(*f, "chkBZAusw")->isChecked(), c.bank) << what;
        EXPECT_TRUE(files(*f)->isHidden());
        // Nothing can be computed before a file is selected, and the stop button appears only for
        // a run.
        EXPECT_FALSE(button(*f, 3)->isEnabled());
        EXPECT_TRUE(button(*f, 1)->isHidden());
    }
    // "7,1,1" saved again drops the option
    platform::profile::WriteString("Garantieberechnung", "Parameter", "7,1,1", pfade());
    auto f = open();
    step(f.get(), "click cmdButton(6)");
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "sevFrame1")->isHidden());
    EXPECT_FALSE(ctl::Named<QPushButton>(*f, "cmdSaveParameter")->isEnabled());
    // The save button is disabled until something is changed. Switching the box off and on again
    // enables it while leaving the values as they were loaded.
    step(f.get(), "set chkBZAusw 0");
    step(f.get(), "set chkBZAusw 1");
    step(f.get(), "click cmdSaveParameter");
    // With no option selected the first field is omitted, so the two values left are those of
    // chkZusatzzahl and chkBZAusw.
    EXPECT_EQ(platform::profile::GetString("Garantieberechnung", "Parameter", "", pfade()), "1,1");
    EXPECT_TRUE(ctl::Named<ui::Frame>(*f, "sevFrame1")->isHidden());
}

TEST_F(formLottoGarantieTest, FolderChoiceAndStoredResults)
{
    const std::string dir = tmp("meine Systeme");
    fs::create_directories(dir);
    testenv::WriteFile(dir + "/a.TXT", " 1, 2, 3, 4, 5\r\n");
    testenv::WriteFile(dir + "/b.txt", " 1, 2, 3, 4, 6\r\n");
    testenv::WriteFile(dir + "/B.INI", "stored\r\nresult\r\n");
    testenv::WriteFile(dir + "/notes.doc", "x");
    auto f = open();
    platform::modal::TestResponder::Enable();
    // The answer must be queued before the click, because the dialog opens and waits inside that
    // click.
    platform::modal::TestResponder::Push("cancel");
    step(f.get(), "click cmdButton(5)");
    // Cancelling stores no folder, yet the file list opens in place of Label2 and button 4 shows
    // as pressed.
    EXPECT_FALSE(fs::exists(pfade()));
    EXPECT_TRUE(button(*f, 4)->isChecked());
    EXPECT_FALSE(files(*f)->isHidden());
    EXPECT_TRUE(ctl::Named<QLabel>(*f, "Label2")->isHidden());

    platform::modal::TestResponder::Push("folder " + dir);
    step(f.get(), "click cmdButton(5)");
    EXPECT_EQ(platform::profile::GetString("Garantieberechnung", "Ordner", "", pfade()), dir);
    // a.TXT and b.txt are listed whatever the case of their extension; B.INI and notes.doc are
    // not.
    EXPECT_EQ(files(*f)->ListCount(), 2);

    step(f.get(), "select fileDateiLaden 1");
    // The stored result of b.txt is found as B.INI, so its name is matched without regard to case.
    // The text box hands back its line ends as a plain \n.
    EXPECT_EQ(result(*f)->toPlainText(), "stored\nresult\n");
    EXPECT_EQ(status(*f)->Text(1), "b.txt");
    EXPECT_TRUE(button(*f, 3)->isEnabled());
    step(f.get(), "select fileDateiLaden 0");
    // a.TXT has no stored result, and the box must be emptied so that it does not go on showing
    // the one of b.txt.
    EXPECT_EQ(result(*f)->toPlainText(), "");

    step(f.get(), "click cmdButton(4)");
    EXPECT_TRUE(files(*f)->isHidden());
    EXPECT_FALSE(ctl::Named<QLabel>(*f, "Label2")->isHidden());
    platform::modal::TestResponder::Enable(false);
}

TEST_F(formLottoGarantieTest, BatchComputesTheSelectedFilesAndStops)
{
    const std::string dir = home() + "/Systeme/Eigene";
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        system(std::string("Eigene/") + n, {"1 2 3 4 5", "1 2 3 6 7", "4 5 6 7 8", "1 5 8 9 10"});
    platform::profile::WriteString("Garantieberechnung", "Ordner", dir, pfade());
    auto f = open();
    step(f.get(), "click cmdButton(4)");
    for (const char* line : {"select fileDateiLaden 0", "select fileDateiLaden 1", "select fileDateiLaden 2"})
        step(f.get(), line);
    // The click returns only when the batch has ended, so the results can be checked right after
    // it. Events are still handled during the run, which the timers further down rely on.
    button(*f, 3)->click();
    for (const char* n : {"a.ini", "b.ini", "c.ini"})
        EXPECT_TRUE(fs::exists(dir + "/" + n)) << n;
    // Computing also rewrites the system file in its normal form: numbers two wide, separated by
    // commas, so "1 5 8 9 10" becomes " 1, 5, 8, 9,10".
    EXPECT_EQ(testenv::ReadFile(dir + "/a.txt"), " 1, 2, 3, 4, 5\r\n 1, 2, 3, 6, 7\r\n 4, 5, 6, 7, 8\r\n 1, 5, 8, 9,10\r\n");
    // the last file's result is shown, the lists filled, the panels reset
    EXPECT_EQ(result(*f)->toPlainText().replace("\n", "\r\n").toStdString(), testenv::ReadFile(dir + "/c.ini"));
    // One entry for each of the three files computed.
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "listZeit")->count(), 3);
    // The rows of a file use the numbers 1 to 10, repeats counted once.
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "listAnzZahlen")->item(0)->text(), "10 Systemzahlen");
    EXPECT_EQ(status(*f)->Text(8), "RNG");
    EXPECT_FALSE(button(*f, 3)->isEnabled());
    EXPECT_TRUE(button(*f, 1)->isHidden());
    EXPECT_TRUE(ctl::Named<QLabel>(*f, "Label2")->isVisibleTo(f.get()));
    EXPECT_TRUE(files(*f)->isHidden());
    for (QWidget* w : {static_cast<QWidget*>(result(*f)), static_cast<QWidget*>(button(*f, 2))})
        EXPECT_TRUE(w->isEnabled());
    // The results of the first batch must go, or the checks after the stop would find them and
    // prove nothing.
    for (const char* n : {"a.ini", "b.ini", "c.ini"})
        fs::remove(dir + "/" + n);

    // a stop during the second file: the third is not started
    QTimer stopper;
    std::vector<bool> othersEnabled;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // The timer also fires outside a run and during a.txt. The stop is clicked only once b.txt
        // is named in the status bar and the stop button is visible.
        if (f->IsBusy() && status(*f)->Text(1) == "b.txt" && !button(*f, 1)->isHidden()) {
            // Recorded before the click, while the run is still going; afterwards the controls are
            // enabled again.
            othersEnabled.push_back(button(*f, 2)->isEnabled() || result(*f)->isEnabled());
            button(*f, 1)->click();
        }
    });
    // An interval of 0 makes the timer fire whenever events are handled, so it gets its turn
    // inside the run.
    stopper.start(0);
    step(f.get(), "click cmdButton(4)");   // the run hid the file list: shown again as a user does
    step(f.get(), "select fileDateiLaden 0");   // any click on a file enables "&Berechnen" again
    step(f.get(), "select fileDateiLaden 0");
    // Only a.txt was clicked again; b.txt and c.txt are still selected from the first batch, which
    // is why the run reaches b.txt.
    button(*f, 3)->click();
    stopper.stop();
    EXPECT_TRUE(fs::exists(dir + "/a.ini"));   // what was finished before the stop
    EXPECT_FALSE(fs::exists(dir + "/b.ini")) << "a stopped file stores no result";
    EXPECT_FALSE(fs::exists(dir + "/c.ini"));
    // Checked first: if the timer never met its condition, reading element 0 would be out of
    // range.
    ASSERT_FALSE(othersEnabled.empty());
    EXPECT_FALSE(othersEnabled[0]);   // only the stop button acts during a run
    // Names with "~wrk" belong to work files; a stopped run must remove its own.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find("~wrk"), std::string::npos) << e.path();
}

TEST_F(formLottoGarantieTest, ClosingDuringARunStopsItFirst)
{
    const std::string dir = home() + "/Systeme/Eigene";
    system("Eigene/a.txt", {"1 2 3 4 5", "1 2 3 6 7", "4 5 6 7 8"});
    system("Eigene/b.txt", {"1 2 3 4 5", "1 2 3 6 9"});
    platform::profile::WriteString("Garantieberechnung", "Ordner", dir, pfade());
    auto f = open();
    f->show();
    step(f.get(), "click cmdButton(4)");
    step(f.get(), "select fileDateiLaden 0");
    step(f.get(), "select fileDateiLaden 1");
    bool tried = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // tried limits this to one close, although the timer keeps firing until the run has ended.
        if (f->IsBusy() && !tried) {
            tried = true;
            f->close();
        }
    });
    closer.start(0);
    button(*f, 3)->click();
    closer.stop();
    // The close asked for during the run is carried out later, through the event loop. Without
    // this call the window could still be visible at the next check.
    QCoreApplication::processEvents();   // the close waits for the run's end
    EXPECT_TRUE(tried);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(fs::exists(dir + "/b.ini"));
}

TEST_F(formLottoGarantieTest, WarningForABadRowLeavesNoResult)
{
    const std::string dir = home() + "/Systeme/Eigene";
    const std::string p = system("Eigene/six.txt", {"01 02 03 04 05 06", "1 2 3 4 5"});
    platform::profile::WriteString("Garantieberechnung", "Ordner", dir, pfade());
    auto f = open();
    platform::modal::TestResponder::Enable();
    // The warning is a modal box; without a queued answer the click on button 3 would have nobody
    // to close it.
    platform::modal::TestResponder::Push("msgbox OK");
    step(f.get(), "click cmdButton(4)");
    step(f.get(), "select fileDateiLaden 0");
    button(*f, 3)->click();
    platform::modal::TestResponder::Enable(false);
    EXPECT_FALSE(fs::exists(dir + "/six.ini"));
    // The refused file is not brought into normal form either: both rows keep their spacing and
    // leading zeros.
    EXPECT_EQ(testenv::ReadFile(p), "01 02 03 04 05 06\r\n1 2 3 4 5\r\n");
    const auto l = log();
    ASSERT_FALSE(l.empty());
    // The log entry names the file and the row, counted from 1. Row 1 is the one with six numbers.
    EXPECT_NE(l.back().find("six.txt: Reihe 1"), std::string::npos) << l.back();
}

// A result that cannot be written: one box naming the result file and the
// reason, the earlier result as it was, no work file left, and the files
// after it not started.
TEST_F(formLottoGarantieTest, AResultThatCannotBeWrittenIsToldOnceAndEndsTheBatch)
{
    const std::string dir = home() + "/Systeme/Eigene";
    // A small file system is mounted on the folder so that a write can be made to fail. It has to
    // be there before the systems are written, as a mount hides what the folder held before.
    testenv::SmallDisk disk(dir, 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    // in their normal form: only the result is written
    system("Eigene/a.txt", {" 1, 2, 3, 4, 5", " 1, 2, 3, 6, 7", " 4, 5, 6, 7, 8"});
    system("Eigene/b.txt", {" 1, 2, 3, 4, 5", " 1, 2, 3, 6, 9"});
    const std::string alt = dir + "/a.ini";
    platform::profile::WriteString("Garantieberechnung", "Ordner", dir, pfade());
    platform::modal::TestResponder::Enable();
    // Each round makes a.ini unwritable in another way and then expects the same outcome.
    for (const testenv::WriteBlock& c : testenv::WriteBlocks(disk, alt)) {
        testenv::WriteFile(alt, "alt\r\n");
        // The log is removed so that the count of boxes covers this round only.
        fs::remove(tmp("modal.log"));
        auto sperre = c.block();
        // block() may return nothing, for a way that does not need the immutable flag. If it
        // returns a lock, Set() tells whether the file system accepted the flag.
        if (sperre && !sperre->Set()) {
            ADD_FAILURE() << c.what << ": the file system keeps no immutable flag";
            continue;
        }
        auto f = open();
        platform::modal::TestResponder::Push("msgbox OK");
        step(f.get(), "click cmdButton(4)");
        step(f.get(), "select fileDateiLaden 0");
        step(f.get(), "select fileDateiLaden 1");
        button(*f, 3)->click();
        // The block is lifted before the checks, and so that the next round can write its "alt"
        // into a.ini again.
        sperre.reset();
        disk.Unblock();
        // The queued answer was used up, and the log holds one box: told once, not again for
        // b.txt.
        EXPECT_EQ(platform::modal::TestResponder::Pending(), 0u) << c.what;
        const std::string text = testenv::ReadFile(tmp("modal.log"));
        EXPECT_EQ(testenv::Occurrences(text, "msgbox\t"), 1u) << c.what << "\n" << text;
        // a result that may not be rewritten is refused before it is
        // computed into; any other block fails the write
        const std::string box = "msgbox\tGarantieberechnung speichern\t" + alt + "\\n";
        EXPECT_TRUE(text.find(box + c.reason) != std::string::npos || text.find(box + "Die Datei ist ") != std::string::npos)
            << c.what << "\n" << text;
        EXPECT_EQ(testenv::ReadFile(alt), "alt\r\n") << c.what;
        EXPECT_FALSE(fs::exists(dir + "/b.ini")) << c.what;
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find("~wrk"), std::string::npos) << c.what << ": " << e.path();
        // Button 0 is visible again, so the window has left its running state.
        EXPECT_FALSE(button(*f, 0)->isHidden()) << c.what;
    }

    // a system the user made immutable is kept as it is and named in one
    // box; its rows count all the same
    const std::string roh = system("Eigene/a.txt", {"1 2 3 4 5", "1 2 3 6 7"});
    fs::remove(tmp("modal.log"));
    {
        // The window is declared after the lock and is therefore destroyed before it, so the file
        // stays immutable for the whole life of the window.
        testenv::ImmutableFile sperre(roh);
        ASSERT_TRUE(sperre.Set());
        auto f = open();
        platform::modal::TestResponder::Push("msgbox OK");
        step(f.get(), "click cmdButton(4)");
        step(f.get(), "select fileDateiLaden 0");
        button(*f, 3)->click();
    }
    const std::string text = testenv::ReadFile(tmp("modal.log"));
    EXPECT_EQ(testenv::Occurrences(text, "msgbox\t"), 1u) << text;
    EXPECT_NE(text.find("msgbox\tGarantieberechnung\t" + roh + "\\nDie Datei ist unveränderlich"), std::string::npos)
        << text;
    // The rows still have their single blanks, so the file was not rewritten.
    EXPECT_EQ(testenv::ReadFile(roh), "1 2 3 4 5\r\n1 2 3 6 7\r\n");
    EXPECT_TRUE(fs::exists(home() + "/Systeme/Eigene/a.ini")) << "computed all the same";
    platform::modal::TestResponder::Enable(false);
}

// A stop at step N of a long run (reading a row file, setting up its tables
// or counting its subsets) lands at that very step on any machine, and the
// whole result an earlier run stored stays byte for byte.
TEST_F(formLottoGarantieTest, AStopAtAStepLeavesTheEarlierResult)
{
    const std::string dir = home() + "/Systeme/Eigene";
    // every 16th combination: 132,424 rows over all 50 numbers, no bank number
    std::vector<TippSatz> rows;
    // 2118760 is the number of ways to choose 5 of 50 numbers. The ids run 1, 17, 33 and so on up
    // to 2118753.
    for (int32_t id = 1; id <= 2118760; id += 16)
        rows.push_back(testenv::RowOfId(id));
    const std::string path = dir + "/jede16.qxt";
    fs::create_directories(dir);
    testenv::WriteRows(path, rows);
    // For this extension ".ini" is added to the full name, whereas a.txt has its extension
    // replaced and becomes a.ini.
    const std::string result = dir + "/jede16.qxt.ini";
    const std::string earlier = "Berechnung des Systemes: " + path + "\r\n(ein ganzes Ergebnis)\r\n";
    platform::profile::WriteString("Garantieberechnung", "Ordner", dir, pfade());
    // the steps: two while reading, two for the tables, then block s = 3
    // (start, end), s = 4 (start, three, end), s = 5 (start, ...)
    for (int64_t stopAt : {1, 4, 9}) {
        SCOPED_TRACE(stopAt);
        testenv::WriteFile(result, earlier);
        auto f = open();
        step(f.get(), "click cmdButton(4)");
        step(f.get(), "select fileDateiLaden 0");
        int64_t steps = 0;
        // The watcher is called from within the run, so the click falls on the chosen step
        // whatever the speed of the machine. Steps reported for other windows are ignored.
        ui::RunScope::SetStepWatcher([&](QWidget* window, int64_t n, int64_t) {
            if (window != f.get())
                return;
            steps = n;
            if (n == stopAt)
                button(*f, 1)->click();
        });
        button(*f, 3)->click();
        // The watcher is shared by all windows and refers to local variables of this loop, so it
        // must be cleared before they go out of scope.
        ui::RunScope::SetStepWatcher({});
        // steps keeps the last step reported, so equality also proves that no further step
        // followed the stop.
        EXPECT_EQ(steps, stopAt);
        EXPECT_EQ(testenv::ReadFile(result), earlier);
        EXPECT_FALSE(button(*f, 0)->isHidden());
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find("~wrk"), std::string::npos) << e.path();
    }
}

TEST_F(formLottoGarantieTest, FontSizesFollowTheResultBoxWidth)
{
    // At the widths 12000 and 20003 there is no pair of sizes, although 11999 and 12001 have one.
    // A caller must be ready for an empty result.
    const struct {
        int w;
        std::optional<std::pair<int, int>> sizes;
    } cases[] = {{11999, std::pair{8, 8}}, {12000, std::nullopt},         {12001, std::pair{9, 9}},
                 {13700, std::pair{10, 10}}, {15400, std::pair{11, 10}}, {20003, std::nullopt},
                 {20006, std::pair{12, 10}}};
    for (const auto& c : cases)
        EXPECT_EQ(g::FontSizes(c.w), c.sizes) << c.w;
    const g::Parameter p = g::ParseParameter("7,1,1");
    // An option out of range becomes -1, and FormatParameter leaves a negative option out: "7,1,1"
    // comes back as "1,1", while option 2 is written as "2,0,1".
    EXPECT_EQ(p.option, -1);
    // Both values are optional and may be dereferenced here because the text holds all three
    // fields.
    EXPECT_EQ(g::FormatParameter(p.option, *p.zusatzzahl, *p.alleBankzahlen), "1,1");
    EXPECT_EQ(g::FormatParameter(2, 0, 1), "2,0,1");
}

} // namespace

} // namespace test_formLottoGarantie_cases
