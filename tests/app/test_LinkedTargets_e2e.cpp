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

class LinkedTargetsE2E : public WriterRunsE2E {};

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
        int boxes = 0;
        for (const std::string& line : platform::SplitLines(res.result.log)) {
            if (!line.starts_with("msgbox\t"))
                continue;
            ++boxes;
            EXPECT_NE(line.find(fs::path(c.name).filename().string()), std::string::npos) << line;
            EXPECT_NE(line.find("eine gewöhnliche Datei, sondern ein Gerät"), std::string::npos) << line;
        }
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

} // namespace
} // namespace test_LinkedTargets_e2e_cases
