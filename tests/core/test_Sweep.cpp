// The one remover of the program's files and the one sweep of what a killed
// run left: both go by the note alone, never by a name's ending, and a file
// another running copy still fills or a list's journal may need stays.
#include "NotedFolder.h"
#include "TestEnv.h"
#include "core/MadeFiles.h"
#include "platform/AppendFile.h"
#include "platform/MoveFile.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_Sweep_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

// the first line of the log of work files, folded to nothing
const std::string kLogMark = "#TIRVO2022: Arbeitsdateien der Notiz\n";

class SweepTest : public testenv::NotedProgramFolderTest {
protected:
    // a work file the program began and a kill left, with some bytes in it
    void begun(const std::string& path)
    {
        fs::create_directories(fs::path(path).parent_path());
        const int fd = platform::CreateFresh(path);
        ASSERT_GE(fd, 0) << path;
        ASSERT_EQ(::write(fd, "halb", 4), 4);
        ::close(fd);
    }
    // a result the program finished at `path`, noted as its own
    void finished(const std::string& path, const std::string& bytes)
    {
        MadeFiles::Expect(path);
        platform::WorkFile f(path);
        ASSERT_TRUE(f.Write(bytes.data(), bytes.size()) && f.Commit()) << f.Error();
        MadeFiles::Unexpect(path);
    }
};

// What lies at a name: the program's own unchanged goes and its note with
// it; anything else stays and the answer says something is left.
TEST_F(SweepTest, TheRemoverTakesOnlyWhatTheNoteKnowsUnchanged)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> put;
        bool gone;
    };
    const std::vector<Case> cases = {
        {"the program's result", [&](const std::string& p) { finished(p, "eigen"); }, true},
        {"nothing there", [](const std::string&) {}, true},
        {"the program's result the user wrote to since",
         [&](const std::string& p) {
             finished(p, "eigen");
             std::ofstream(p, std::ios::app) << " und mehr";
         },
         false},
        {"the user's file", [](const std::string& p) { WriteFile(p, "vom Nutzer"); }, false},
        {"the user's file over the program's",
         [&](const std::string& p) {
             finished(p, "eigen");
             WriteFile(p + ".neu", "vom Nutzer");
             fs::rename(p + ".neu", p);
         },
         false},
        {"a link to the program's file",
         [&](const std::string& p) {
             finished(p + ".ziel", "eigen");
             fs::create_symlink(p + ".ziel", p);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string p = tmp("Ordner/Ergebnis.txt");
        fs::remove_all(tmp("Ordner"));
        fs::create_directories(tmp("Ordner"));
        c.put(p);
        const bool there = fs::exists(fs::symlink_status(p));
        const std::string before = there && !fs::is_symlink(p) ? ReadFile(p) : "";
        EXPECT_EQ(MadeFiles::RemoveOwn(p), c.gone);
        EXPECT_EQ(fs::exists(fs::symlink_status(p)), !c.gone);
        if (!c.gone && !fs::is_symlink(p)) {
            EXPECT_EQ(ReadFile(p), before);
        }
        if (c.gone) {
            for (const std::string& n : MadeFiles::NotedPaths())
                EXPECT_NE(fs::path(n).filename(), "Ergebnis.txt") << "its note went with it";
        }
    }
    // a module tested alone keeps no note: what lies there goes
    MadeFiles::Watch("");
    WriteFile(tmp("Ordner/Ohne.txt"), "x");
    EXPECT_TRUE(MadeFiles::RemoveOwn(tmp("Ordner/Ohne.txt")));
    EXPECT_FALSE(fs::exists(tmp("Ordner/Ohne.txt")));
}

// The work files a killed run was filling go wherever they lie, unless a
// journal of their list may still need them; a user's file with the work
// ending, a link, a folder or a file of another ending stays byte for byte.
TEST_F(SweepTest, WorkFilesOfAKilledRunGoUnlessAJournalNeedsThem)
{
    struct Case {
        const char* name;
        bool made;   // begun by the program (else the user's)
        bool gone;
    };
    const Case cases[] = {
        {"Liste.txt.~wrk", true, true},                // a killed export's text file
        {"Textdateien/Liste.txt.~wrk", true, true},
        {"QX/a/b/Tief.qxt.~wrk", true, true},
        {"Aussen/Gespeichert.qxt.~wrk", true, true},   // a save as into a user's folder
        {"QX/Offen.qxt.~wrk", true, false},            // its list has a journal
        {"QX/Offen.qxt.~mix.~wrk", true, false},
        {"QX/Offen.ini.~wrk", true, false},
        {"QX/Offen.qxt.~jrn.~wrk", true, true},        // a journal never finished is nothing
        {"QX/Ander.qxt.~wrk", true, true},             // another list beside it
        {"QX/Offen.qxt.~jrn", false, false},
        {"QX/Offen.qxt", false, false},
        {"Notizen.txt.~wrk", false, false},            // the user's own names
        {"Textdateien/Entwurf.~wrk", false, false},
        {"Aussen/Liste.qxt.~wrk", false, false},
        {"DLL/lib.so.part", false, false},
    };
    for (const Case& c : cases) {
        if (c.made) {
            begun(tmp(c.name));
        } else {
            fs::create_directories(fs::path(tmp(c.name)).parent_path());
            WriteFile(tmp(c.name), std::string("vom Nutzer: ") + c.name);
        }
    }
    fs::create_directories(tmp("Ordner.~wrk"));
    fs::create_symlink(tmp("QX/Offen.qxt"), tmp("Verweis.~wrk"));
    // begun by the program, then a link put in its place
    begun(tmp("Ersetzt.qxt.~wrk"));
    fs::remove(tmp("Ersetzt.qxt.~wrk"));
    fs::create_symlink(tmp("QX/Offen.qxt"), tmp("Ersetzt.qxt.~wrk"));

    std::vector<std::string> removed;
    for (const std::string& p : MadeFiles::Sweep())
        removed.push_back(fs::relative(p, tmp("")).string());
    std::vector<std::string> want;
    for (const Case& c : cases) {
        EXPECT_NE(fs::exists(tmp(c.name)), c.gone) << c.name;
        if (c.gone) {
            want.push_back(c.name);
        } else if (!c.made) {
            EXPECT_EQ(ReadFile(tmp(c.name)), std::string("vom Nutzer: ") + c.name);
        }
    }
    std::sort(removed.begin(), removed.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(removed, want);
    EXPECT_TRUE(fs::is_directory(tmp("Ordner.~wrk")));
    EXPECT_TRUE(fs::is_symlink(tmp("Verweis.~wrk")));
    EXPECT_TRUE(fs::is_symlink(tmp("Ersetzt.qxt.~wrk")));

    // once the journal is done, its list's work files go at the next sweep
    fs::remove(tmp("QX/Offen.qxt.~jrn"));
    EXPECT_EQ(MadeFiles::Sweep().size(), 3u);
    EXPECT_FALSE(fs::exists(tmp("QX/Offen.qxt.~wrk")));
    EXPECT_TRUE(MadeFiles::Sweep().empty());
}

// A work file that took its target's place, or was dropped, is no leftover:
// its note goes with it, and a user's file made at the name later stays.
TEST_F(SweepTest, AWorkFileCommittedOrDroppedLeavesNoNote)
{
    const std::string target = tmp("Aussen/Liste.qxt");
    fs::create_directories(tmp("Aussen"));
    {
        platform::WorkFile f(target);
        ASSERT_TRUE(f.Write("neu", 3) && f.Commit());
    }
    {
        platform::WorkFile f(target);
        ASSERT_TRUE(f.Write("verworfen", 9));
    }
    EXPECT_EQ(ReadFile(target), "neu");
    const std::string log = ReadFile(tmp("gemacht-Arbeit.log"));
    EXPECT_NE(log.find("Liste.qxt.~wrk"), std::string::npos) << "each work file was noted as it was made";
    const std::string work = platform::WorkFile::PathFor(target);
    WriteFile(work, "vom Nutzer");
    EXPECT_TRUE(MadeFiles::Sweep().empty());
    EXPECT_EQ(ReadFile(work), "vom Nutzer");
    EXPECT_EQ(ReadFile(tmp("gemacht-Arbeit.log")), kLogMark);
}

// A long run makes many work files: their notes are folded away as they
// go, so the log holds no line for each of them.
TEST_F(SweepTest, TheLogOfWorkFilesStaysShortOverALongRun)
{
    fs::create_directories(tmp("Viele"));
    const int files = 1500;
    for (int i = 0; i < files; ++i) {
        platform::WorkFile f(tmp("Viele/" + std::to_string(i % 50) + ".txt"));
        f.SetScratch();
        ASSERT_TRUE(f.Write("x", 1) && f.Commit());
    }
    const std::string log = ReadFile(tmp("gemacht-Arbeit.log"));
    EXPECT_LT(static_cast<long>(std::count(log.begin(), log.end(), '\n')), files) << "a line or two per work file";
    EXPECT_TRUE(MadeFiles::Sweep().empty());
    EXPECT_EQ(ReadFile(tmp("gemacht-Arbeit.log")), kLogMark);
}

// Whatever lies at the log's name that cannot be read as a log is named
// once, with the reason, and left as it is: not read, not replaced by an
// empty log, while the run's work files still come and go.
TEST_F(SweepTest, ALogThatCannotBeReadIsNamedAndKept)
{
    const std::string log = tmp("gemacht-Arbeit.log");
    struct Case {
        const char* what;
        std::function<void()> put;
        std::function<bool()> kept;
        const char* reason;
    };
    const Case cases[] = {
        {"1 GB",
         [&] {
             WriteFile(log, "+ x W 1:1\n");
             fs::resize_file(log, uint64_t{1} << 30);
         },
         [&] { return fs::is_regular_file(log) && fs::file_size(log) == uint64_t{1} << 30; }, "höchstens 16 MB"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); }, [&] { return fs::is_fifo(log); },
         "keine gewöhnliche Datei, sondern eine Pipe."},
        {"a folder",
         [&] {
             fs::create_directories(log);
             WriteFile(log + "/drin.txt", "vom Nutzer");
         },
         [&] { return fs::is_directory(log) && ReadFile(log + "/drin.txt") == "vom Nutzer"; }, "Ordner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(log);
        c.put();
        MadeFiles::Watch(tmp("gemacht.ini"));
        const std::string box = MadeFiles::WorkLogRefusal();
        EXPECT_NE(box.find(log), std::string::npos) << box;
        EXPECT_NE(box.find(c.reason), std::string::npos) << box;
        EXPECT_TRUE(MadeFiles::Sweep().empty());
        const std::string target = tmp("Aussen/Liste.txt");
        fs::create_directories(tmp("Aussen"));
        {
            platform::WorkFile f(target);
            ASSERT_TRUE(f.Write("neu", 3) && f.Commit()) << f.Error();
        }
        EXPECT_EQ(ReadFile(target), "neu");
        MadeFiles::Sweep();
        EXPECT_TRUE(c.kept());
    }
    // the log back as a file: it is read and written again
    fs::remove_all(log);
    MadeFiles::Watch(tmp("gemacht.ini"));
    EXPECT_EQ(MadeFiles::WorkLogRefusal(), "");
    begun(tmp("Aussen/Halb.txt.~wrk"));
    EXPECT_NE(ReadFile(log).find("Halb.txt.~wrk"), std::string::npos);
}

// Two copies on one folder: the work file the other copy is filling stays
// through this copy's sweep; once that copy is killed, the next sweep takes
// it.
TEST_F(SweepTest, AWorkFileAnotherRunningCopyFillsStays)
{
    const std::string target = tmp("Aussen/Gross.qxt");
    fs::create_directories(tmp("Aussen"));
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        platform::WorkFile f(target);
        f.Write("erste Reihen", 12);
        const char c = f.Ok() ? '1' : '0';
        [[maybe_unused]] const auto w = ::write(ready[1], &c, 1);
        char x;
        [[maybe_unused]] const auto r = ::read(hold[0], &x, 1);   // held until killed
        std::_Exit(0);
    }
    ASSERT_GT(other, 0);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    const std::string work = platform::WorkFile::PathFor(target);
    EXPECT_TRUE(MadeFiles::Sweep().empty());
    EXPECT_EQ(ReadFile(work), "erste Reihen");

    ::kill(other, SIGKILL);
    int status = 0;
    ::waitpid(other, &status, 0);
    ::close(ready[0]), ::close(ready[1]), ::close(hold[0]), ::close(hold[1]);
    const auto removed = MadeFiles::Sweep();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(fs::path(removed[0]).filename(), "Gross.qxt.~wrk");
    EXPECT_FALSE(fs::exists(work));
    EXPECT_FALSE(fs::exists(target));
}

// Whatever the user keeps at a result's work name stays byte for byte while
// the result is written under another hidden name, and a kill there leaves
// a file the sweep knows; only a work file the note knows (a killed run's)
// is replaced at the name.
TEST_F(SweepTest, AUserFileAtAWorkNameIsNeverTaken)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& work)> put;
        bool userKept;   // else the program's leftover, replaced
    };
    std::string elsewhere;
    const std::vector<Case> cases = {
        {"a plain file", [](const std::string& w) { WriteFile(w, "vom Nutzer"); }, true},
        {"a write-protected file",
         [](const std::string& w) {
             WriteFile(w, "vom Nutzer");
             fs::permissions(w, fs::perms::owner_read);
         },
         true},
        {"a link to a file elsewhere", [&](const std::string& w) { fs::create_symlink(elsewhere, w); }, true},
        {"a folder", [](const std::string& w) { fs::create_directories(w + "/innen"); }, true},
        {"an empty file", [](const std::string& w) { WriteFile(w, ""); }, true},
        {"a killed run's work file",
         [&](const std::string& w) {
             begun(w);
             MadeFiles::Watch(tmp("gemacht.ini"));   // the next start
         },
         false},
    };
    int round = 0;
    for (const char* name : {"QX/Woche.qxt.taf", "QX/HITS.$$$", "Tippvergleich.txt", "QX/Woche.ini", "Aussen/Kopie.qxt"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            const std::string dir = "R" + std::to_string(++round) + "/";
            elsewhere = tmp(dir + "Woanders/Ziel.txt");
            fs::create_directories(tmp(dir + "Woanders"));
            WriteFile(elsewhere, "des Nutzers Ziel");
            const std::string target = tmp(dir + name), atName = target + ".~wrk";
            fs::create_directories(fs::path(target).parent_path());
            c.put(atName);
            struct stat before {};
            ::lstat(atName.c_str(), &before);
            {
                MadeFiles::Expect(target);
                platform::WorkFile f(target);
                ASSERT_TRUE(f.Write("Ergebnis", 8)) << f.Error();
                EXPECT_EQ(f.WorkPath() != atName, c.userKept) << f.WorkPath();
                EXPECT_EQ(platform::WorkTargetOf(f.WorkPath()), target);
                if (c.userKept) {
                    EXPECT_FALSE(platform::DiscardWorkFile(atName)) << "a user's file discarded";
                }
                ASSERT_TRUE(f.Commit()) << f.Error();
                MadeFiles::Unexpect(target);
            }
            EXPECT_EQ(ReadFile(target), "Ergebnis");
            EXPECT_TRUE(MadeFiles::ByProgram(target)) << "the result is noted as the program's";
            struct stat after {};
            if (!c.userKept) {
                EXPECT_FALSE(fs::exists(atName));
                continue;
            }
            ASSERT_EQ(::lstat(atName.c_str(), &after), 0) << "removed";
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            if (S_ISREG(after.st_mode)) {
                EXPECT_EQ(ReadFile(atName), S_ISREG(before.st_mode) && before.st_size ? "vom Nutzer" : "");
            }
            EXPECT_EQ(ReadFile(elsewhere), "des Nutzers Ziel");
            EXPECT_TRUE(MadeFiles::Sweep().empty());
            EXPECT_TRUE(fs::exists(atName) || fs::is_symlink(atName));
        }
}

// Killed while writing beside a user's work file: the next start's sweep
// takes the program's hidden work file and leaves the user's; a user's file
// at the hidden name too sends the next write one name further.
TEST_F(SweepTest, AKilledRunsHiddenWorkFileGoesTheUsersStays)
{
    fs::create_directories(tmp("QX"));
    const std::string target = tmp("QX/Woche.qxt.taf"), atName = target + ".~wrk";
    WriteFile(atName, "vom Nutzer");
    const std::string hidden = platform::WorkFile::PathFor(target);
    EXPECT_EQ(hidden, tmp("QX/.TIRVO-1.Woche.qxt.taf.~wrk"));
    begun(hidden);
    MadeFiles::Watch(tmp("gemacht.ini"));   // the next start
    EXPECT_EQ(platform::WorkFile::PathFor(target), hidden) << "the killed run's file may be replaced";
    const auto removed = MadeFiles::Sweep();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], hidden);
    EXPECT_EQ(ReadFile(atName), "vom Nutzer");

    WriteFile(hidden, "auch vom Nutzer");
    EXPECT_EQ(platform::WorkFile::PathFor(target), tmp("QX/.TIRVO-2.Woche.qxt.taf.~wrk"));
    EXPECT_EQ(platform::WorkTargetOf(tmp("QX/.TIRVO-12.Woche.qxt.taf.~wrk")), target);
    EXPECT_EQ(platform::WorkTargetOf(tmp("QX/.TIRVO-Eurozahlen.qx$.~wrk")), tmp("QX/.TIRVO-Eurozahlen.qx$"));
    EXPECT_EQ(platform::CreateFresh(hidden), -1) << "the user's file at the hidden name is not replaced either";
    EXPECT_EQ(ReadFile(hidden), "auch vom Nutzer");
}

// A kill while the note itself is written leaves its work file, which no
// note names: known by its inode in the log beside the note, the next start
// takes it as the program's, and later writes of the note add no second,
// hidden work file beside it.
int gNoteKillSeen = 0;
void KillAtTheNotesWorkFile(const std::string& path, bool complete)
{
    MadeFiles::Note(path, complete);
    if (!complete && path.ends_with("gemacht.ini.~wrk") && ++gNoteKillSeen == 1)
        ::raise(SIGKILL);
}

TEST_F(SweepTest, TheNotesOwnWorkFileAKillLeftGoesAtTheNextStart)
{
    const std::string note = tmp("gemacht.ini");
    const std::string work = note + ".~wrk", hidden = tmp(".TIRVO-1.gemacht.ini.~wrk");
    auto workFiles = [&] {
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(tmp("")))
            if (e.path().string().ends_with(".~wrk"))
                left.push_back(e.path().filename().string());
        return left;
    };
    for (int kills = 1; kills <= 2; ++kills) {
        SCOPED_TRACE(std::to_string(kills) + " kills in a row");
        for (int k = 0; k < kills; ++k) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                platform::SetMadeFileHook(&KillAtTheNotesWorkFile);
                finished(tmp("Woche.qxt.taf"), "eigen " + std::to_string(k));
                std::_Exit(0);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "killed while the note was written";
            MadeFiles::Watch(note);   // the next start
        }
        ASSERT_FALSE(workFiles().empty()) << "the kill left the note's work file";
        const auto removed = MadeFiles::Sweep();
        EXPECT_NE(std::find(removed.begin(), removed.end(), work), removed.end());
        EXPECT_TRUE(workFiles().empty()) << workFiles().front();
        // the note is written again at its own work name, and nothing stays
        finished(tmp("Woche.qxt.hit"), "eigen");
        EXPECT_TRUE(workFiles().empty()) << workFiles().front();
        EXPECT_FALSE(fs::exists(hidden));
        EXPECT_TRUE(MadeFiles::ByProgram(tmp("Woche.qxt.hit")));
    }
    // a file of the user's at the note's work name that is a link stays
    fs::create_symlink(tmp("Woche.qxt.hit"), work);
    MadeFiles::Sweep();
    EXPECT_TRUE(fs::is_symlink(work));
}

// A kill the moment a file the program makes has its name, before anything
// else hears of it: the next start knows it as the program's and removes
// it, wherever it lies (a settings file's, a data file's, a side file's,
// the note's and its log's own work files, a hidden name beside the user's
// file); the user's file at the work name stays byte for byte.
std::string gKillAt;
void KillAtTheName(const std::string& path)
{
    if (path == gKillAt)
        ::raise(SIGKILL);
}

TEST_F(SweepTest, AKillTheMomentAFileHasItsNameLeavesOneTheNextStartRemoves)
{
    const std::string note = tmp("gemacht.ini");
    struct Case {
        const char* what;
        std::string killAt;
        std::function<void()> run;   // in the killed copy
        std::string usersFile;       // lies there before, kept
    };
    auto write = [](const std::string& target) {
        return [target] {
            platform::WorkFile f(target);
            f.Write("halb", 4);
        };
    };
    const std::vector<Case> cases = {
        {"a settings file", tmp("INI/Haupt.ini.~wrk"), write(tmp("INI/Haupt.ini")), ""},
        {"a data file", tmp("DAT/Basis.dat.~wrk"), write(tmp("DAT/Basis.dat")), ""},
        {"beside the user's file at the work name", tmp("INI/.TIRVO-1.Eigen.ini.~wrk"), write(tmp("INI/Eigen.ini")),
         tmp("INI/Eigen.ini.~wrk")},
        {"a list pass's side file", tmp("QX/L.qxt.~tmp"),
         [&] {
             const int fd = platform::CreateFresh(tmp("QX/L.qxt.~tmp"));
             (void)fd;
         },
         ""},
        {"the note's own work file", note + ".~wrk", [&] { finished(tmp("QX/Woche.qxt.taf"), "eigen"); }, ""},
        {"the log's own work file", tmp("gemacht-Arbeit.log.~wrk"),
         [&] {
             begun(tmp("QX/Halb.txt.~wrk"));
             MadeFiles::Sweep();   // writes the log anew
         },
         ""},
    };
    fs::create_directories(tmp("INI"));
    fs::create_directories(tmp("DAT"));
    fs::create_directories(tmp("QX"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.usersFile.empty())
            WriteFile(c.usersFile, "vom Nutzer");
        const pid_t pid = ::fork();
        if (pid == 0) {
            gKillAt = c.killAt;
            platform::SetMadeFileStep(&KillAtTheName);
            c.run();
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "never made " << c.killAt;
        ASSERT_TRUE(fs::exists(c.killAt)) << "the kill left it";
        MadeFiles::Watch(note);   // the next start
        const auto removed = MadeFiles::Sweep();
        EXPECT_FALSE(fs::exists(c.killAt)) << "a leftover stays";
        EXPECT_NE(std::find(removed.begin(), removed.end(), c.killAt), removed.end());
        if (!c.usersFile.empty()) {
            EXPECT_EQ(ReadFile(c.usersFile), "vom Nutzer");
        }
    }
}

// At the note's own work name only what proves itself by its content (the
// note's first line, as a kill in the middle of its write leaves it) or by
// its inode in the log is the program's: the user's file there, empty or
// not, stays byte for byte through the start's sweep and the note's writes,
// which take a hidden name beside it.
TEST_F(SweepTest, AtTheNotesWorkNameOnlyWhatProvesItselfGoes)
{
    const std::string note = tmp("gemacht.ini"), work = note + ".~wrk";
    finished(tmp("Woche.qxt.taf"), "eigen");
    const std::string noteBytes = ReadFile(note);
    ASSERT_EQ(noteBytes.rfind("; TIRVO2022:", 0), 0u) << "the note begins with its mark";
    struct Case {
        const char* what;
        std::string bytes;
        bool gone;
    };
    const Case cases[] = {
        {"the user's text", "meine Notizen\n", false},
        {"the user's empty file", "", false},
        {"the user's file with the note's lines but not its first", "[Dateien]\nx=C 1:2 3 4\n", false},
        {"a note's first half a kill left", noteBytes.substr(0, noteBytes.size() / 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(work, c.bytes);
        MadeFiles::Watch(note);   // the next start
        MadeFiles::Sweep();
        EXPECT_EQ(!fs::exists(work), c.gone);
        if (!c.gone) {
            EXPECT_EQ(ReadFile(work), c.bytes);
            finished(tmp("Woche.qxt.hit"), "eigen");
            EXPECT_TRUE(MadeFiles::ByProgram(tmp("Woche.qxt.hit"))) << "noted through a hidden work name";
            EXPECT_EQ(ReadFile(work), c.bytes);
            MadeFiles::Sweep();
            EXPECT_EQ(ReadFile(work), c.bytes);
            fs::remove(work);
        }
    }
}

// A file is the program's only when it is the user's, under one name, and
// the note knows its identity from when the program made it: an empty file
// at a list's side name, the program's file hard-linked by someone, or one
// handed to another user is not; none of them is removed, replaced without
// a question or taken as the program's by the work file door.
TEST_F(SweepTest, OnlyTheUsersOwnFileUnderOneNameAsNotedIsTheProgramsOwn)
{
    fs::create_directories(tmp("QX"));
    struct Case {
        const char* what;
        std::function<void(const std::string&)> put;
        bool ours;
    };
    const std::vector<Case> cases = {
        {"the program's file", [&](const std::string& p) { finished(p, "eigen"); }, true},
        {"an empty file nobody noted", [](const std::string& p) { WriteFile(p, ""); }, false},
        {"another user's empty file",
         [](const std::string& p) {
             WriteFile(p, "");
             ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
         },
         false},
        {"the program's file with a second name",
         [&](const std::string& p) {
             finished(p, "eigen");
             fs::create_hard_link(p, p + ".zweiter");
         },
         false},
        {"the program's file given to another user",
         [&](const std::string& p) {
             finished(p, "eigen");
             ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
         },
         false},
    };
    int round = 0;
    for (const char* side : {".~tmp", ".~bak", ".~flt"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(side) + ", " + c.what);
            const std::string p = tmp("QX/L" + std::to_string(++round) + ".qxt" + side);
            c.put(p);
            const std::string before = ReadFile(p);
            EXPECT_EQ(MadeFiles::ByProgram(p), c.ours);
            EXPECT_EQ(MadeFiles::Foreign(p), !c.ours);
            EXPECT_EQ(MadeFiles::MayReplace(p), c.ours);
            EXPECT_EQ(platform::KeptForUser(p), !c.ours);
            EXPECT_EQ(MadeFiles::RemoveOwn(p), c.ours);
            EXPECT_EQ(fs::exists(p), !c.ours);
            if (!c.ours) {
                EXPECT_EQ(ReadFile(p), before);
                MadeFiles::Sweep();
                EXPECT_EQ(ReadFile(p), before);
            }
        }
}

// The start holds every door until the note watches, whatever order its
// steps come in: a door used before refuses and leaves nothing at the name
// (no file, no work file); once the note watches, the same write is made and
// known as the program's.
class StartOrder : public testenv::ProgramFolderTest {};

TEST_F(StartOrder, DoorsWriteNothingBeforeTheNoteWatches)
{
    const std::string moved = tmp("schon-da.txt");
    WriteFile(moved, "alt");
    struct Door {
        const char* name;
        std::string path;
        std::function<bool(const std::string&)> write;
    };
    const Door doors[] = {
        {"a whole file", tmp("INI/TIRVO2022.ini"),
         [](const std::string& p) {
             platform::WorkFile f(p);
             return f.Write("[A]\r\n", 5) && f.Commit();
         }},
        {"a file made anew", tmp("neu.~wrk"),
         [](const std::string& p) {
             const int fd = platform::CreateFresh(p);
             return fd >= 0 && ::close(fd) == 0;
         }},
        {"a log appended", tmp("PROGRAMMSTART.LOG"),
         [](const std::string& p) { return platform::AppendToFile(p, "Zeile\r\n"); }},
        {"a made file moved", tmp("verschoben.txt"),
         [moved](const std::string& p) { return platform::MoveMadeFile(moved, p); }},
        {"a file put back", tmp("zurueck.txt"),
         [](const std::string& p) { return platform::PutBackFile(p, std::string_view("alt")); }},
    };
    fs::create_directories(tmp("INI"));
    platform::SetMadeFileHook(nullptr);
    platform::HoldWritesUntilNoted();
    for (const Door& d : doors) {
        SCOPED_TRACE(d.name);
        EXPECT_FALSE(d.write(d.path));
        EXPECT_FALSE(fs::exists(fs::symlink_status(d.path)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(platform::WorkFile::PathFor(d.path))));
    }
    EXPECT_EQ(ReadFile(moved), "alt");

    MadeFiles::Watch(tmp("gemacht.ini"));
    for (const Door& d : doors) {
        SCOPED_TRACE(d.name);
        EXPECT_TRUE(d.write(d.path));
    }
    EXPECT_EQ(ReadFile(tmp("verschoben.txt")), "alt");
    const std::string log = ReadFile(tmp("gemacht-Arbeit.log"));
    EXPECT_NE(log.find("TIRVO2022.ini.~wrk"), std::string::npos) << "the work file was noted as it was made";
    MadeFiles::Watch("");
}

} // namespace
} // namespace test_Sweep_cases
