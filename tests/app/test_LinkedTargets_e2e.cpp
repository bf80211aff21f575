// A link at a name the program rewrites is followed to the file it names,
// and only a regular file (or nothing) there is written: a device, a pipe or
// a folder at the link's end is named in one box and stays what it is, root
// running the program included. A list kept on another file system and
// reached through a link is shortened, filtered and put back like any other:
// its work files lie beside the file the link names.
#include "SmallDisk.h"
#include "WriterRuns.h"

#include "core/TipListSides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace test_LinkedTargets_e2e_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;

class LinkedTargetsE2E : public WriterRunsE2E {
protected:
    // The boxes of a run's log, each checked to name `file` and `what`.
    static int boxesNaming(const std::string& log, const std::string& file, const std::string& what)
    {
        int boxes = 0;
        for (const std::string& line : platform::SplitLines(log)) {
            if (!line.starts_with("msgbox\t"))
                continue;
            ++boxes;
            EXPECT_NE(line.find(file), std::string::npos) << line;
            EXPECT_NE(line.find(what), std::string::npos) << line;
        }
        return boxes;
    }
};

// ZF02's count cache, a list's companion and a result at a fixed name, each
// a link to a device made with mknod: one box for each step that meets it
// names it, the run goes on, the device keeps its numbers and the link
// stays.
TEST_F(LinkedTargetsE2E, ADeviceAtALinksEndIsNamedOnceAndStaysADevice)
{
    struct Case {
        const char* run;
        std::string name;                  // the link, relative to the program folder
        std::vector<std::string> answers;  // the run's own, with the one box's
        std::vector<std::string> args = {};   // in place of the run's
        std::vector<std::string> script = {};   // in place of the run's
    };
    const std::string t = fs::path(list()).parent_path().lexically_relative(home()).string();
    const Case cases[] = {
        {"ZF02", "DAT/K2.dat", {"msgbox OK", "input Kombi"}},
        // the list opened (which passes over it) and a filter's click
        {"Start", t + "/Woche.ini", {"msgbox OK"}, {list()}, {"header Grid1 18"}},
        {"TipplistenVergleichen", t + "/Tippvergleich.txt", {"folder " + tips(), "msgbox OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        fs::remove_all(home());
        fs::remove_all(tmp("Geraete"));
        prepareFolder();
        fs::create_directories(tmp("Geraete"));
        const std::string device = tmp("Geraete/nichts"), name = home() + "/" + c.name;
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0) << std::strerror(errno);
        fs::remove(name);
        fs::create_symlink(device, name);
        WriterRun r = runNamed(c.run);
        r.answers = c.answers;
        if (!c.args.empty())
            r.args = c.args;
        if (!c.script.empty())
            r.script = c.script;
        const RunResult res = runLogged(r);
        EXPECT_EQ(res.result.exitCode, 0) << res.result.log;
        // each box (its answer taken, none more) names the file and what it is
        const int boxes = boxesNaming(res.result.log, fs::path(c.name).filename().string(),
                                      "eine gewöhnliche Datei, sondern ein Gerät");
        EXPECT_EQ(boxes, std::count_if(c.answers.begin(), c.answers.end(),
                                       [](const std::string& a) { return a.starts_with("msgbox"); }));
        struct stat st {};
        ASSERT_EQ(::lstat(device.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is replaced";
        EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
        EXPECT_EQ(fs::read_symlink(name), device) << "the link stays";
        for (const std::string& folder : {fs::path(name).parent_path().string(), tmp("Geraete")})
            for (const auto& e : fs::directory_iterator(folder))
                EXPECT_FALSE(e.path().string().ends_with(".~wrk")) << e.path() << " left";
    }
}

// The open list lies on another file system (a disk of its own) and the tip
// folder holds a link to it: the shortening, ZF06 and RESET change the file
// the link names, which stays on its disk, and the link stays a link. No
// box but ZF06's own notice of its count file; nothing of the work is left
// on either side at the end.
TEST_F(LinkedTargetsE2E, AListOnAnotherDiskIsShortenedFilteredAndPutBack)
{
    struct Case {
        const char* was;
        std::vector<std::string> answers, script;
        size_t rowsAtTheCopy, rowsAtTheEnd;   // 0: no copy
    };
    const std::string esc = "key frmMain Escape", gekuerzt = tmp("gekuerzt.qxt");
    const Case cases[] = {
        {"shortened, then RESET", {},
         {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten", "copy " + list() + " " + gekuerzt, esc,
          "click mnuZusatzfilter(0)"},
         12, 13},
        {"ZF06", runNamed("ZF06").answers, runNamed("ZF06").script, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        fs::remove_all(home());
        fs::remove(gekuerzt);
        prepareFolder();
        const std::string anderswo = tmp("Anderswo");
        SmallDisk disk(anderswo, size_t{64} << 20);
        if (!disk.Mounted())
            GTEST_SKIP() << "no disk of its own: " << disk.Why();
        const std::string ziel = anderswo + "/Woche.qxt";
        const std::string original = ReadFile(list());
        ASSERT_EQ(original.size(), 13 * sizeof(TippSatz));
        WriteFile(ziel, original);
        fs::remove(list());
        fs::create_symlink(ziel, list());
        WriterRun r = runNamed("Reset");
        r.answers = c.answers;
        r.script = c.script;
        const RunResult res = runLogged(r);
        EXPECT_EQ(res.result.exitCode, 0) << res.result.log;
        for (const std::string& line : platform::SplitLines(res.result.log))
            if (line.starts_with("msgbox\t")) {
                EXPECT_NE(line.find("QXZF06.dat"), std::string::npos) << "a box: " << line;
            }
        EXPECT_EQ(fs::read_symlink(list()), ziel) << "the link stays";
        if (c.rowsAtTheCopy > 0) {
            EXPECT_EQ(fs::file_size(gekuerzt), c.rowsAtTheCopy * sizeof(TippSatz)) << "shortened";
        }
        EXPECT_EQ(fs::file_size(ziel), c.rowsAtTheEnd * sizeof(TippSatz));
        for (const std::string& folder : {tips(), anderswo})
            for (const auto& e : fs::directory_iterator(folder))
                EXPECT_TRUE(e.path() == ziel || e.path().extension() != ".qxt" || fs::is_symlink(e.path()) ||
                            e.path().parent_path() == tips())
                    << e.path();
        for (const auto& e : fs::directory_iterator(anderswo))
            EXPECT_EQ(e.path(), ziel) << "left on the other disk";
        for (std::string_view ending : TipListSides::Endings())
            EXPECT_FALSE(fs::exists(list() + std::string(ending))) << ending << " beside the link";
    }
}

// The tip folder is a link to a folder elsewhere and the list in it the
// relative link "../ziel/Woche.qxt": the system takes ".." in the folder the
// link really lies in, so the list is the one beside that folder. A user's
// file at the place the link's text names from the tip folder's path (the
// program folder's "ziel") is no list of the program's: each step leaves it
// byte for byte and in place and changes the real list; a result saved at
// the list's name sends the real list's bytes into the trash, never the
// user's file.
TEST_F(LinkedTargetsE2E, ARelativeLinkIsFollowedFromTheFolderItReallyLiesIn)
{
    struct Case {
        const char* was;
        WriterRun run;
        size_t rows;   // the real list's at the end (0: changed)
        bool trashed;  // the real list replaced, its bytes in the trash
    };
    WriterRun shortened = runNamed("FilterShortenAndReset");
    shortened.script = {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten"};
    WriterRun zf01 = runNamed("ZF01");
    // group play's six rows saved over the list, "Kopie erstellen?" No
    WriterRun gruppen = runNamed("Gruppenspiel");
    gruppen.answers = {"cancel", "msgbox OK", "save " + list(), "msgbox No"};
    const Case cases[] = {
        {"shortened", shortened, 12, false},
        {"ZF01", zf01, 0, false},
        {"a group play result saved at the list's name", gruppen, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        fs::remove_all(home());
        fs::remove_all(tmp("Anderswo"));
        fs::remove_all(tmp("xdg-data/Trash"));
        prepareFolder();
        const std::string anderswo = tmp("Anderswo"), real = anderswo + "/ziel/Woche.qxt";
        fs::create_directories(anderswo + "/ziel");
        fs::rename(tips(), anderswo + "/Tipps");
        fs::create_symlink(anderswo + "/Tipps", tips());
        fs::rename(anderswo + "/Tipps/Woche.qxt", real);
        fs::create_symlink("../ziel/Woche.qxt", list());
        // the user's file where the link's text leads from the tip folder's path
        const std::string lexical = fs::path(tips()).parent_path().string() + "/ziel/Woche.qxt";
        fs::create_directories(fs::path(lexical).parent_path());
        const std::string users = "des Benutzers eigene Datei, keine Liste\r\n";
        WriteFile(lexical, users);
        struct stat was {};
        ASSERT_EQ(::stat(lexical.c_str(), &was), 0);
        const std::string before = ReadFile(real);
        const RunResult res = runLogged(c.run);
        EXPECT_EQ(res.result.exitCode, 0) << res.result.log;
        EXPECT_EQ(ReadFile(lexical), users) << "the user's file is replaced";
        struct stat now {};
        EXPECT_EQ(::stat(lexical.c_str(), &now), 0) << "the user's file is gone";
        EXPECT_EQ(now.st_ino, was.st_ino) << "the user's file is moved";
        EXPECT_EQ(fs::read_symlink(list()), "../ziel/Woche.qxt") << "the link stays";
        if (c.rows > 0)
            EXPECT_EQ(fs::file_size(real), c.rows * sizeof(TippSatz));
        else
            EXPECT_NE(ReadFile(real), before) << "the real list is not filtered";
        const std::string trashed = tmp("xdg-data/Trash/files/Woche.qxt");
        if (c.trashed)
            EXPECT_EQ(ReadFile(trashed), before) << "the real list's bytes are not in the trash" << res.result.log;
        else
            EXPECT_FALSE(fs::exists(trashed));
        for (const auto& e : fs::directory_iterator(fs::path(lexical).parent_path()))
            EXPECT_EQ(e.path(), lexical) << "made beside the user's file";
    }
}

// A folder others may write to (1777) holds the list, and at its
// companion's name another user's link to the user's own file elsewhere
// (0600): the program does not follow it, as the system would not where it
// guards shared folders. The filter's click, the first step of a shortening
// and one that writes the companion, names the link in one box and leaves
// the list as it was (no marks to shorten by); the user's file gets no byte
// and gives none: no backup or side file holds its bytes.
TEST_F(LinkedTargetsE2E, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    prepareFolder();
    const std::string geheim = eigene() + "/Geheim.ini", ini = tips() + "/Woche.ini";
    const std::string inhalt = "[DATEI]\r\nName=" + list() + "\r\n[GEHEIM]\r\nWort=Schwertfisch\r\n";
    WriteFile(geheim, inhalt);
    ASSERT_EQ(::chmod(geheim.c_str(), 0600), 0);
    fs::remove(ini);
    fs::create_symlink(geheim, ini);
    // the link another user's, the folder open to all and not theirs
    ASSERT_EQ(::lchown(ini.c_str(), 65534, 65534), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(tips().c_str(), 01777), 0);
    struct stat was {};
    ASSERT_EQ(::stat(geheim.c_str(), &was), 0);
    WriterRun r = runNamed("FilterShortenAndReset");
    r.script = {"header Grid1 4"};
    r.answers = {"msgbox OK"};
    const RunResult res = runLogged(r);
    EXPECT_EQ(res.result.exitCode, 0) << res.result.log;
    EXPECT_EQ(boxesNaming(res.result.log, "Woche.ini", "Verknüpfung eines anderen Benutzers"), 1);
    EXPECT_EQ(fs::file_size(list()), 13 * sizeof(TippSatz)) << "the list changed without its companion";
    struct stat now {};
    ASSERT_EQ(::stat(geheim.c_str(), &now), 0);
    EXPECT_EQ(ReadFile(geheim), inhalt) << "written into the user's file";
    EXPECT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    EXPECT_EQ(now.st_mode & 07777, 0600u);
    EXPECT_TRUE(fs::is_symlink(ini)) << "the link stays";
    for (const std::string& root : {home(), eigene()})
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (e.is_regular_file() && !e.is_symlink() && e.path() != geheim) {
                EXPECT_EQ(ReadFile(e.path().string()).find("Schwertfisch"), std::string::npos)
                    << e.path() << " holds the user's bytes";
            }
        }
}

} // namespace
} // namespace test_LinkedTargets_e2e_cases
