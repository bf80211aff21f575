// The list files of the Datei menu on the real main window, offscreen: new
// list, opening (old lists converted), deleting, saving under a new name and
// the draws exported as a list.
#include "BoxKeys.h"
#include "ListRows.h"
#include "MainControls.h"
#include "OpenList.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include "app/frmMain.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/modFileInfo.h"
#include "core/modMain.h"
#include "platform/TextFile.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/registry.h"
#include "platform/ui/Grid.h"
#include "systems/Entries.h"
#include "tiplist/Document.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ListFiles_cases {
using platform::modal::TestResponder;

namespace {

// A namespace-scope counter, because the hook that raises it is a plain function pointer and
// cannot capture the fixture. It outlives a single test, so SetUp puts it back to 0.
int gSystemauswahlShown = 0;

// Each test gets its own main window and modal log. The usual pattern is to queue the answers with
// TestResponder::Push, trigger a menu entry, which returns only when its dialogs are answered, and
// then read with Modals() what was shown.
class ListFiles : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        // The globals from here to the game choice are set before the window is built further
        // down, so its constructor already finds them.
        gTippsProSchein = 4;
        gAnzStars = 12;
        gVersion = "22.1.0";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        modMain::SetSpielart(false);
        // The trailing slash goes, so that folder + "/" + name has a single slash; the tests
        // compare whole paths as strings. Where the program logs its start folder, they compare
        // with gTipplistenOrdner itself.
        folder = gTipplistenOrdner;
        if (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        gSystemauswahlShown = 0;
        // Stands in for the number choice, which a new list opens, and only counts the calls. The
        // unary plus turns the captureless lambda into an ordinary function pointer.
        systems::entries::Systemauswahl = +[] { ++gSystemauswahlShown; };
        // Made before the window, so that modals shown while it is being built are logged too.
        log = std::make_unique<ModalLog>(tmp("modals.log"));
        w = std::make_unique<frmMain>("");
        grid = w->findChild<ui::Grid*>("Grid1");
        // The settings are kept under the name of the running executable, so Recent() has to ask
        // under the test binary's own name.
        app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    }
    void TearDown() override
    {
        // The window goes first, while the log and the hook it may still use exist; the base class
        // clears up the folder surroundings last.
        w.reset();
        log.reset();
        // The lambda must not stay behind as the hook for tests of other fixtures in the same
        // process.
        systems::entries::Systemauswahl = nullptr;
        ProgramFolderTest::TearDown();
    }
    // Writes a list of `rows` rows under the tip folder and returns its full path. `name` may
    // contain a subfolder, which must exist already.
    std::string List(const std::string& name, int rows)
    {
        std::vector<TippSatz> r;
        // The step of 7919 gives each row a different id: 1, 7920, 15839 and so on. A lost or
        // swapped row therefore changes the file's bytes.
        for (int i = 0; i < rows; ++i)
            r.push_back(RowOfId(1 + 7919 * i, 0, 0, "0000001"));
        const std::string path = folder + "/" + name;
        WriteRows(path, r);
        return path;
    }
    // Lines the modal log got since the last call.
    std::vector<std::string> Modals()
    {
        // The whole log is read again and the first `seen` lines are skipped: with 3 seen and 5 in
        // the log, the last two are returned. This needs a log that only grows. A call whose
        // result is dropped discards what earlier steps logged.
        auto lines = log->Lines();
        std::vector<std::string> fresh(lines.begin() + static_cast<long>(seen), lines.end());
        seen = lines.size();
        return fresh;
    }
    // Counted from 1, the newest entry. It reads the stored setting and not the menu, so a change
    // that was never saved shows up as a failure.
    std::string Recent(int k) { return platform::registry::GetSetting(app, "RecentFiles", std::to_string(k)); }
    // True only if the file lies in the trash under its unchanged name and with exactly these
    // bytes; an entry renamed because of a clash is not found.
    bool Trashed(const std::string& name, const std::string& bytes)
    {
        const std::string p = tmp("xdg-data/Trash/files/" + name);
        return fs::exists(p) && ReadFile(p) == bytes;
    }
    std::string Caption() const { return w->windowTitle().toStdString(); }
    static bool EndsWith(const std::string& s, const std::string& end)
    {
        // The length is compared first: the sizes are unsigned, and the subtraction would wrap
        // around for a string shorter than its ending.
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }

    std::string folder, app;
    std::unique_ptr<ModalLog> log;
    // The number of log lines already handed out by Modals().
    size_t seen = 0;
    // Declared after the log, so that it is destroyed before it even where TearDown did not reset
    // it.
    std::unique_ptr<frmMain> w;
    // Belongs to the window and is valid only as long as `w` holds it.
    ui::Grid* grid = nullptr;
};

// The clean-up at program end: lists the user opened under any name stay,
// an empty new list goes, and with it its entry in the recent files.
TEST_F(ListFiles, CleanUpSparesOpenedListsAndDropsTheEmptyNewOne)
{
    // Neither name ends in .qxt, so the clean-up cannot pass this test by sparing only the usual
    // extension.
    const std::string lst = List("Liste.lst", 2), woche = List("Wochenliste", 3);
    const std::string lstBytes = ReadFile(lst), wocheBytes = ReadFile(woche);
    ASSERT_TRUE(platform::WriteFileAtomic(folder + "/Wochenliste.~tmp", "x"));   // the program's, left beside a list
    WriteFile(folder + "/Wochenliste.tmp", "meine");                             // the user's
    w->OPEN_TIPPLISTE(lst);
    w->OPEN_TIPPLISTE(woche);
    TestResponder::Push("open " + folder + "/Neu");
    mainwin::Item(*w, "mnuNeu")->trigger();
    ASSERT_EQ(Recent(1), folder + "/Neu.qxt");
    Modals();
    ASSERT_EQ(testenv::OpenList(), folder + "/Neu.qxt");

    // Called directly, with the empty list still the open one, so the window lives on and the
    // recent files can be checked afterwards.
    w->CleanTippOrdner();
    EXPECT_EQ(ReadFile(lst), lstBytes);
    EXPECT_EQ(ReadFile(woche), wocheBytes);
    EXPECT_FALSE(fs::exists(folder + "/Neu.qxt"));
    EXPECT_FALSE(fs::exists(folder + "/Wochenliste.~tmp"));
    EXPECT_EQ(ReadFile(folder + "/Wochenliste.tmp"), "meine");
    // All four places are searched, since an entry that merely slid down would escape a look at
    // the first one.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NE(Recent(k), folder + "/Neu.qxt") << k;
}

// The message boxes among the modals shown.
std::vector<std::string> MsgBoxes(const std::vector<std::string>& modals)
{
    std::vector<std::string> boxes;
    // rfind with position 0 is a test for the beginning of the line. A log line starts with the
    // kind of modal and a tab, so file dialogs and shell actions are left out.
    for (const std::string& m : modals)
        if (m.rfind("msgbox\t", 0) == 0)
            boxes.push_back(m);
    return boxes;
}

// A new list whose file cannot be made, or an old one under its name that
// cannot be removed: one box naming the file and the reason, the old list as
// it was. (A full disk still takes an empty file.)
TEST_F(ListFiles, NewListThatCannotBeWrittenNamesFileAndReasonOnce)
{
    // A small disk of its own inside the tip folder can be made read-only without touching the
    // rest of the test's files. Where none can be mounted the test is skipped and not failed.
    SmallDisk disk(folder + "/voll", 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    // Written after the mount and while the disk still takes writes; before it, the file would end
    // up hidden under the mount point.
    const std::string alt = List("voll/Alt.qxt", 2), altBytes = ReadFile(alt);
    const struct {
        const char* what;
        std::string name;   // as chosen
        bool immutable;     // else the disk read-only
        const char* reason;
    } cases[] = {
        {"a read-only disk", folder + "/voll/Neu", false, "Schreibgeschützt ("},
        // refused before anything is touched
        {"an immutable old list", folder + "/voll/Alt", true, "Die Datei ist unveränderlich und wird nicht ersetzt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Exists only in the immutable case, and is declared inside the loop so that no round
        // inherits the lock of the one before.
        std::unique_ptr<ImmutableFile> sperre;
        if (c.immutable) {
            sperre = std::make_unique<ImmutableFile>(alt);
            ASSERT_TRUE(sperre->Set());
        } else {
            ASSERT_TRUE(disk.ReadOnly(true));
        }
        Modals();
        TestResponder::Push("open " + c.name);
        TestResponder::Push("msgbox OK");
        mainwin::Item(*w, "mnuNeu")->trigger();
        // Both blocks are lifted before the first assertion that follows, because an ASSERT leaves
        // the test at once and the list has to be free again for the next round.
        sperre.reset();
        disk.Unblock();
        // Both answers must be used up. A box that never came would leave "msgbox OK" waiting and
        // be answered by it in the next round.
        EXPECT_EQ(TestResponder::Pending(), 0u);
        // one box in all: an old list that may not be replaced is refused
        // before the question whether to open it as new
        const std::vector<std::string> boxes = MsgBoxes(Modals());
        ASSERT_EQ(boxes.size(), 1u);
        // The name was chosen without an extension, yet the box has to name the file with .qxt.
        // The log writes a line break as backslash and n, hence "\\n". Only the beginning is
        // compared, as further text may follow the reason, such as the rest of the bracket after
        // "Schreibgeschützt (".
        EXPECT_EQ(boxes[0].rfind("msgbox\tTipp neu erstellen\t" + c.name + ".qxt\\n" + c.reason, 0), 0u)
            << boxes[0];
        EXPECT_EQ(ReadFile(alt), altBytes);
        EXPECT_FALSE(fs::exists(folder + "/voll/Neu.qxt"));
    }
}

// "Neu" on a write-protected list: one box naming it, no question before,
// the list and its companion byte for byte.
TEST_F(ListFiles, NewOnAWriteProtectedListIsRefusedInOneBox)
{
    const std::string alt = List("Alt.qxt", 2), altBytes = ReadFile(alt);
    // Root may write in spite of these bits, so where the tests run as root the refusal can come
    // only from the program looking at the mode itself, not from a failed write.
    fs::permissions(alt, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Modals();
    // Chosen without its extension: the program has to complete the name to Alt.qxt before it
    // looks at what lies there.
    TestResponder::Push("open " + folder + "/Alt");
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuNeu")->trigger();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    const std::vector<std::string> boxes = MsgBoxes(Modals());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("msgbox\tTipp neu erstellen\t" + alt + "\\n", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("schreibgeschützt"), std::string::npos) << boxes[0];
    EXPECT_EQ(ReadFile(alt), altBytes);
    fs::permissions(alt, fs::perms::owner_write, fs::perm_options::add);
}

// A new list whose companion file cannot be made says so.
TEST_F(ListFiles, NewListWithoutItsCompanionFileSaysWhy)
{
    // A folder at the companion's name cannot be written as a file, and as it is not empty a
    // simple remove does not clear it away either. Unlike permission bits this also holds for
    // root.
    fs::create_directories(folder + "/Ohne.ini/im-weg");
    TestResponder::Push("open " + folder + "/Ohne");
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuNeu")->trigger();
    auto modals = Modals();
    // The file dialog and the one box about the companion.
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(modals[1].rfind("msgbox\tTipp neu erstellen\tDie Begleitdatei " + folder + "/Ohne.ini konnte nicht angelegt werden.", 0),
              0u)
        << modals[1];
    // The list itself is made all the same, empty, although its companion is missing.
    EXPECT_EQ(fs::file_size(folder + "/Ohne.qxt"), 0u);
}

// The number choice that fails to open after a new list is named in the
// menus' message; the new list stays open.
TEST_F(ListFiles, NewListWhoseNumberChoiceFailsToOpenSaysSo)
{
    // Thrown in the middle of a menu action; it has to be caught before it leaves trigger(), and
    // its what() text must reappear in the box below. TearDown takes this hook away again.
    systems::entries::Systemauswahl = +[] { throw std::runtime_error("kein Speicher für das Fenster"); };
    TestResponder::Push("open " + folder + "/Neu");
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuNeu")->trigger();
    auto modals = Modals();
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(modals[1], "msgbox\tFehler\tDas Fenster \"Zahlenauswahl\" konnte nicht geöffnet werden:\\n"
                         "kein Speicher für das Fenster");
    EXPECT_EQ(testenv::OpenList(), folder + "/Neu.qxt");
}

// Two passes through "Neu" in one window. The first makes a list while another one is open and
// must not touch that one; the second is cancelled and must leave list, companion, caption and the
// count of number choices as the first pass set them.
TEST_F(ListFiles, NewListIsEmptyWithItsCompanionOnTopOfTheRecentFiles)
{
    const std::string alt = List("Alt.qxt", 3);
    w->OPEN_TIPPLISTE(alt);
    // Read after the opening, so that the comparison below shows only what "Neu" does to the file.
    const std::string altBytes = ReadFile(alt);
    Modals();

    // a name without extension becomes a list
    TestResponder::Push("open " + folder + "/Neu");
    mainwin::Item(*w, "mnuNeu")->trigger();
    const std::string neu = folder + "/Neu.qxt";
    auto modals = Modals();
    ASSERT_EQ(modals.size(), 1u);
    // The proposed file name itself is left open; only the title, the folder and the ending .qxt
    // are fixed.
    const std::string prefix = "open\tTipp neu erstellen oder überschreiben\t" + folder + "/";
    EXPECT_EQ(modals[0].rfind(prefix, 0), 0u) << modals[0];
    EXPECT_TRUE(EndsWith(modals[0], ".qxt")) << "the proposed name is a new list in the tip folder";
    EXPECT_EQ(testenv::OpenList(), neu);
    EXPECT_EQ(testenv::OpenCompanion(), folder + "/Neu.ini");
    EXPECT_EQ(fs::file_size(neu), 0u);
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "PATH", "", testenv::OpenCompanion()), "unbekannt");
    // Section and key are asked for with a trailing blank here, and the value must be found
    // nevertheless.
    EXPECT_EQ(modSubroutinen::ReadIni("DATEI ", "Name ", "", testenv::OpenCompanion()), neu);
    EXPECT_NE(Caption().find("Neu.qxt"), std::string::npos) << Caption();
    EXPECT_EQ(Recent(1), neu);
    // Exactly one call for the new list; the same number after the cancelled dialog below shows
    // that none was added.
    EXPECT_EQ(gSystemauswahlShown, 1);
    EXPECT_EQ(ReadFile(alt), altBytes);
    EXPECT_TRUE(mainwin::Item(*w, "mnuLöschen")->isEnabled());

    // cancelling keeps the current list and its caption
    const std::string caption = Caption();
    TestResponder::Push("cancel");
    mainwin::Item(*w, "mnuNeu")->trigger();
    EXPECT_EQ(testenv::OpenList(), neu);
    EXPECT_EQ(testenv::OpenCompanion(), folder + "/Neu.ini");
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(gSystemauswahlShown, 1);
}

// An existing name or the open list's own name asks before the list is made
// anew; No leaves everything, Yes replaces the file and its companion.
TEST_F(ListFiles, OverwriteQuestionForAnExistingOrTheOpenName)
{
    const std::string question = "msgbox\tSicherheitsfrage\tMöchten Sie den bestehenden Tipp wirklich als neu "
                                 "öffnen?\\n\\nAlle gespeicherten Tippreihen werden dadurch gelöscht!";
    // `ownName` chooses the target, the open list or the other one. `vanished` deletes the open
    // list's file after it was opened, so the name is still in use although nothing lies on the
    // disk; the question must come even then.
    const struct {
        const char* what;
        bool ownName, vanished;
        const char* answer;
    } cases[] = {
        {"open list, file gone, No", true, true, "No"},
        {"open list, file gone, Yes", true, true, "Yes"},
        {"open list, Yes", true, false, "Yes"},
        {"another list, No", false, false, "No"},
        {"another list, Yes", false, false, "Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string offen = List("Offen.qxt", 2), andere = List("Andere.qxt", 5);
        // The entry LISTE=1 is a marker: in the round "another list, Yes" it must be gone, which
        // shows that the old companion was replaced and not carried over.
        WriteFile(folder + "/Andere.ini", "[VERWENDET]\r\nLISTE=1\r\n");
        w->OPEN_TIPPLISTE(offen);
        const std::string caption = Caption();
        if (c.vanished)
            fs::remove(offen);
        Modals();
        const std::string target = c.ownName ? offen : andere;
        // For the vanished list there is no file to read, so in that round the fs::exists check
        // below carries the proof, not the comparison of bytes.
        const std::string targetBytes = ReadFile(target);
        TestResponder::Push("open " + target);
        TestResponder::Push(std::string("msgbox ") + c.answer);
        gSystemauswahlShown = 0;
        mainwin::Item(*w, "mnuNeu")->trigger();
        std::vector<std::string> modals, trashed;
        // Sorts the log into shell actions and real dialogs. Moving files to the trash adds
        // "shell" lines, which would otherwise upset the count of two: the file dialog and the
        // question.
        for (const std::string& m : Modals())
            (m.rfind("shell\t", 0) == 0 ? trashed : modals).push_back(m);
        ASSERT_EQ(modals.size(), 2u);
        EXPECT_EQ(modals[1], question);
        // what a Yes replaces goes to the trash first
        EXPECT_EQ(std::find(trashed.begin(), trashed.end(), "shell\t\ttrash " + target) != trashed.end(),
                  std::string(c.answer) == "Yes" && !c.vanished);
        if (std::string(c.answer) == "No") {
            EXPECT_EQ(testenv::OpenList(), offen);
            EXPECT_EQ(Caption(), caption);
            // After No a vanished file must not have come back, and an existing one must still be
            // there.
            EXPECT_EQ(fs::exists(offen), !c.vanished);
            EXPECT_EQ(ReadFile(target), targetBytes);
            EXPECT_EQ(gSystemauswahlShown, 0);
        } else {
            EXPECT_EQ(testenv::OpenList(), target);
            EXPECT_EQ(fs::file_size(target), 0u);
            EXPECT_EQ(modSubroutinen::ReadIni("VERWENDET", "LISTE", "<none>", testenv::OpenCompanion()), "<none>")
                << "the old companion file went with the list";
            EXPECT_EQ(Recent(1), target);
            // The name moves to the top and is not listed a second time; the open list was already
            // among the recent files.
            EXPECT_NE(Recent(2), target);
            EXPECT_EQ(gSystemauswahlShown, 1);
        }
        // The next round writes both lists anew into an empty folder. Without this a companion
        // file from this round would still lie there and could change its outcome.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

// One window goes through a cancelled dialog, a missing file, things that are no files, and at
// last an old list. Offen.qxt has to stay the open list through all refusals; only the last step
// replaces it.
TEST_F(ListFiles, OpeningConvertsOldListsAndRefusesMissingOnes)
{
    const std::string offen = List("Offen.qxt", 2);
    w->OPEN_TIPPLISTE(offen);
    Modals();

    // cancel: the list stays current, every view hidden
    TestResponder::Push("cancel");
    mainwin::Item(*w, "mnuÖffnen")->trigger();
    EXPECT_EQ(testenv::OpenList(), offen);
    EXPECT_TRUE(grid->isHidden());
    auto modals = Modals();
    ASSERT_EQ(modals.size(), 1u);
    // The dialog starts in the tip folder, logged with the trailing slash the global has.
    EXPECT_EQ(modals[0], "open\tTippliste öffnen\t" + gTipplistenOrdner);

    TestResponder::Push("open " + folder + "/Fehlt.qxt");
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuÖffnen")->trigger();
    EXPECT_EQ(testenv::OpenList(), offen);
    modals = Modals();
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(modals[1], "msgbox\tDatei nicht gefunden\tDie gewählte Datei existiert nicht!\\nBitte öffnen Sie "
                         "eine vorhandene Tippliste.");

    // what lies at the name but is no list is named as it is, at once
    struct Fremd {
        const char* name;
        std::function<void(const std::string&)> plant;
        const char* says;
    };
    // An ordinary open of a pipe for reading waits until someone writes to it, so the kind must be
    // found out before the file is opened, or this round would hang. The ASSERT inside the lambda
    // leaves only the lambda, not the test.
    const Fremd fremde[] = {
        {"Pipe.qxt", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "Das ist keine gewöhnliche Datei, sondern eine Pipe."},
        {"Ordner.qxt", [](const std::string& p) { fs::create_directory(p); }, "Das ist keine gewöhnliche Datei, sondern ein Ordner."},
    };
    for (const Fremd& f : fremde) {
        SCOPED_TRACE(f.name);
        const std::string p = folder + "/" + f.name;
        f.plant(p);
        TestResponder::Push("open " + p);
        TestResponder::Push("msgbox OK");
        mainwin::Item(*w, "mnuÖffnen")->trigger();
        EXPECT_EQ(testenv::OpenList(), offen);
        modals = Modals();
        ASSERT_EQ(modals.size(), 2u);
        EXPECT_EQ(modals[1], "msgbox\tTippliste öffnen\t" + p + "\\n" + f.says);
        // Removes the pipe as well as the folder, since the folder is empty.
        fs::remove(p);
    }

    // a list of 17-byte rows from before 10 November 2015
    std::vector<TippSatz> rows;
    std::string old;
    for (int i = 0; i < 6; ++i) {
        // Ids 100, 433, 766 up to 1765, and one filter bit per row, 1, 2, 4 up to 32, so that a
        // row read at a wrong offset cannot match by chance.
        rows.push_back(RowOfId(100 + 333 * i, 1 << i, 0, "0000000"));
        TippSatzAlt a;
        // Copies only as many bytes as the old row has. This relies on the old row being the
        // beginning of the new one. The six rows make a file of 6 * 17 = 102 bytes.
        std::memcpy(static_cast<void*>(&a), &rows.back(), sizeof a);
        old.append(reinterpret_cast<const char*>(&a), sizeof a);
    }
    const std::string alt = folder + "/Alt.qxt";
    WriteFile(alt, old);
    // All three file times are put before the date named above; a file just written would carry
    // the current time and not look like an old list.
    const std::time_t old2013 = LocalTime(2013, 3, 4);
    ASSERT_TRUE(modFileInfo::SetFileTimes(alt, old2013, old2013, old2013));
    TestResponder::Push("open " + alt);
    mainwin::Item(*w, "mnuÖffnen")->trigger();
    EXPECT_EQ(testenv::OpenList(), alt);
    EXPECT_EQ(Recent(1), alt);
    // Read from the disk in the new row format, so the file itself must have been converted and
    // not only what the grid shows.
    const auto opened = ReadRows(alt);
    ASSERT_EQ(opened.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(opened[i].IdNr, rows[i].IdNr);
        EXPECT_EQ(opened[i].FilterFlags, rows[i].FilterFlags);
        EXPECT_GE(opened[i].ScheinNrValue(), 1) << "slip numbers are given on opening";
    }
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(grid->Rows(), 6);
}

// The first delete is answered No with the box for no further questions ticked, the second runs
// without an answer queued. The order matters: the second is silent only because the first stored
// the tick.
TEST_F(ListFiles, DeleteAsksUntilSilencedAndMovesBothFilesToTheTrash)
{
    const std::string list = List("Weg.qxt", 3);
    w->OPEN_TIPPLISTE(list);
    // Taken out and put in again, so the list is certain to be among the recent files; only then
    // does the empty first entry after the deletion prove anything.
    w->RemoveRecentFile(list, "RecentFiles");
    w->AddRecentFile(list, "RecentFiles");
    // Opening the list provides the companion file, so its bytes can be taken only now. They are
    // compared later with what lies in the trash.
    const std::string listBytes = ReadFile(list), iniBytes = ReadFile(testenv::OpenCompanion());
    Modals();

    // ticked, then No: the list stays, later deletes ask nothing
    TestResponder::Push("msgbox-check No");
    mainwin::Item(*w, "mnuLöschen")->trigger();
    EXPECT_EQ(testenv::OpenList(), list);
    EXPECT_EQ(ReadFile(list), listBytes);
    // The tick counts even though the answer was No.
    EXPECT_EQ(modSubroutinen::ReadIni("ALLGEMEIN", "NoAskOnDelete", "", gHauptIni), "1");
    auto modals = Modals();
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], "msgbox\tBitte öffnen Sie zuerst eine Tippliste.\tMöchten Sie den Tipp wirklich löschen?");

    mainwin::Item(*w, "mnuLöschen")->trigger();
    // Other log lines, such as the move to the trash, are allowed here; only a message box would
    // be wrong.
    for (const auto& line : Modals())
        EXPECT_NE(line.rfind("msgbox", 0), 0u) << "no question any more: " << line;
    EXPECT_FALSE(fs::exists(list));
    EXPECT_FALSE(fs::exists(folder + "/Weg.ini"));
    EXPECT_TRUE(Trashed("Weg.qxt", listBytes));
    EXPECT_TRUE(Trashed("Weg.ini", iniBytes));
    // With no list open the menu entries that need one must be disabled as well, and the caption
    // must no longer name the deleted file.
    EXPECT_EQ(testenv::OpenList(), "");
    EXPECT_EQ(Recent(1), "");
    EXPECT_TRUE(grid->isHidden());
    EXPECT_FALSE(mainwin::Item(*w, "mnuLöschen")->isEnabled());
    EXPECT_FALSE(mainwin::Item(*w, "mnuSpeichernUnter")->isEnabled());
    EXPECT_EQ(Caption().find("Weg.qxt"), std::string::npos);
}

// The delete question on the real box: Return takes its default, No, and
// the list and its companion file stay as they were.
TEST_F(ListFiles, ReturnOnTheDeleteQuestionKeepsTheList)
{
    const std::string list = List("Bleibt.qxt", 3);
    w->OPEN_TIPPLISTE(list);
    const std::string listBytes = ReadFile(list), iniBytes = ReadFile(testenv::OpenCompanion());
    // Without the scripted answers the real box appears and its own default button is put to the
    // test.
    TestResponder::Enable(false);
    {
        // The keys have to be ready before the trigger, because the box holds up the program
        // inside that call. The block ends their life before scripted answers are switched on
        // again.
        BoxKeys keys(std::vector<BoxAnswer>{{Qt::Key_Return}});
        mainwin::Item(*w, "mnuLöschen")->trigger();
        EXPECT_EQ(keys.Left(), 0u) << "the question was asked";
    }
    TestResponder::Enable(true);
    EXPECT_EQ(testenv::OpenList(), list);
    EXPECT_EQ(ReadFile(list), listBytes);
    EXPECT_EQ(ReadFile(testenv::OpenCompanion()), iniBytes);
    EXPECT_FALSE(Trashed("Bleibt.qxt", listBytes));
}

// First come the names that are refused, then a copy that cannot be written, then one that
// succeeds. The list X.QXT stays open until the last step, which would show any damage the earlier
// ones did to it.
TEST_F(ListFiles, SaveAsCopiesListAndCompanionAndContinuesWithTheCopy)
{
    // The extension is in capitals on purpose: the companion must still be X.ini, and the
    // comparison of names below has to disregard case.
    const std::string x = List("X.QXT", 5);
    w->OPEN_TIPPLISTE(x);
    ASSERT_EQ(testenv::OpenCompanion(), folder + "/X.ini");
    // A mark that only the companion holds. After saving as Y its third value, 1, must be found in
    // verwendet[3] at the end, which shows that the copied companion was also loaded.
    modSubroutinen::WriteIni("VERWENDET", "FILTER", "1,0,1", testenv::OpenCompanion());
    const std::string xBytes = ReadFile(x), xIni = ReadFile(testenv::OpenCompanion());
    Modals();

    // "{}" stands for the tip folder. A cancelled dialog and a name of blanks both count as no
    // name. The other three all lead to the open list: by different case, by a detour through
    // "./", and by the extension .qxt added to a bare "X".
    const struct {
        const char* answer;
        const char* box;
    } refused[] = {
        {"cancel", "msgbox\tEingabefehler\tBitte geben Sie einen Dateinamen an"},
        {"save    ", "msgbox\tEingabefehler\tBitte geben Sie einen Dateinamen an"},
        {"save {}/x.qxt", "msgbox\tFehler\tDatei bereits vorhanden"},
        {"save {}/./X.QXT", "msgbox\tFehler\tDatei bereits vorhanden"},
        {"save {}/X", "msgbox\tFehler\tDatei bereits vorhanden"},
    };
    for (const auto& r : refused) {
        std::string answer = r.answer;
        if (auto p = answer.find("{}"); p != std::string::npos)
            answer.replace(p, 2, folder);
        SCOPED_TRACE(answer);
        TestResponder::Push(answer);
        TestResponder::Push("msgbox OK");
        mainwin::Item(*w, "mnuSpeichernUnter")->trigger();
        auto modals = Modals();
        ASSERT_EQ(modals.size(), 2u);
        EXPECT_EQ(modals[0], "save\tTipp neu/überschreiben\t" + gTipplistenOrdner);
        EXPECT_EQ(modals[1], r.box);
        EXPECT_EQ(testenv::OpenList(), x);
    }

    // a copy that cannot be written: the open list stays as it was
    TestResponder::Push("save " + home() + "/fehlt/Z");
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuSpeichernUnter")->trigger();
    auto modals = Modals();
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(modals[1].rfind("msgbox\tFehler\tDie Tippliste konnte nicht gespeichert werden.\\n", 0), 0u) << modals[1];
    EXPECT_EQ(testenv::OpenList(), x);
    EXPECT_FALSE(grid->isHidden());

    // "Y" becomes Y.qxt with Y.ini, which names its own list
    TestResponder::Push("save " + folder + "/Y");
    mainwin::Item(*w, "mnuSpeichernUnter")->trigger();
    // Only the save dialog itself; a success is not announced in a box.
    EXPECT_TRUE(Modals().size() == 1u);
    const std::string y = folder + "/Y.qxt";
    EXPECT_EQ(testenv::OpenList(), y);
    EXPECT_EQ(testenv::OpenCompanion(), folder + "/Y.ini");
    EXPECT_EQ(ReadFile(y), xBytes);
    std::string yIni = xIni;
    // The expected companion is the old one with the list's path exchanged at its first
    // occurrence, so any other difference is an error. If the path were not in it, replace would
    // throw instead of comparing something wrong.
    yIni.replace(yIni.find(x), x.size(), y);
    EXPECT_EQ(ReadFile(folder + "/Y.ini"), yIni);
    EXPECT_EQ(ReadFile(x), xBytes);
    EXPECT_EQ(ReadFile(folder + "/X.ini"), xIni);
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(tiplist::Document::Instance().Filter().verwendet[3], 1);
}

// Three exports to the same target: one that fails for want of draws, one that works, and one
// whose folder cannot be made. The two failures must leave the target as it was before them.
TEST_F(ListFiles, DrawsExportedAsAListOrTheFailureShown)
{
    const std::string target = folder + "/EuroJackpotZiehungsdaten.qxt";
    // Earlier contents at the target: the failed export has to keep them, the successful one has
    // to replace them.
    WriteFile(target, "earlier");
    // The test writes this file only after the first export, which is expected to fail.
    gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuExport_Tippliste", 1)->trigger();
    auto modals = Modals();
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], "msgbox\tZiehungszahlen exportieren\tFehler beim Export der Ziehungszahlen");
    EXPECT_EQ(ReadFile(target), "earlier");

    std::string draws;
    for (int i = 0; i < 3; ++i) {
        ZiehungSatz z;
        // The numbers are out of order on purpose. The first draw, 45 3 17 29 8, must arrive in
        // the list as 3 8 17 29 45, while the other two stay as 7 and 2. The last number, 8 + i,
        // keeps the three draws apart.
        const uint8_t n[5] = {45, 3, 17, 29, static_cast<uint8_t>(8 + i)};
        std::memcpy(z.Zahlen, n, 5);
        z.Eurozahlen[0] = 7;
        z.Eurozahlen[1] = 2;
        draws.append(reinterpret_cast<const char*>(&z), sizeof z);
    }
    WriteFile(gZiehungsDatei, draws);
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuExport_Tippliste", 1)->trigger();
    modals = Modals();
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], "msgbox\tZiehungszahlen exportieren\tDie Ziehungszahlen wurden als Tippliste unter "
                         "folgender Pfadangabe gespeichert.\\n" + target);
    const auto rows = ReadRows(target);
    ASSERT_EQ(rows.size(), 3u);
    // Compared as hex text, so that a failure prints the bytes legibly. The first draw in the file
    // must be the first row of the list.
    EXPECT_EQ(ToHex(Bytes({rows[0]})), ToHex(Bytes({Row({3, 8, 17, 29, 45}, 7, 2, "0000000")})));

    // the tip folder cannot be made: the box says why
    const std::string before = ReadFile(target);
    // An ordinary file at the place where the folder should be. No folder can be made there, not
    // even by root.
    WriteFile(home() + "/Sperre", "x");
    gTipplistenOrdner = home() + "/Sperre/";
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuExport_Tippliste", 1)->trigger();
    modals = Modals();
    ASSERT_EQ(modals.size(), 1u);
    // Unlike the first failure, whose box ends after the sentence, the text goes on after the line
    // break with the reason.
    EXPECT_EQ(modals[0].rfind("msgbox\tZiehungszahlen exportieren\tFehler beim Export der Ziehungszahlen\\n", 0), 0u)
        << modals[0];
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_TRUE(testenv::OpenList().empty()) << "the export is not opened";
}

} // namespace

} // namespace test_ListFiles_cases
