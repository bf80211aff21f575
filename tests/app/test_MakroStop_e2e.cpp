// The real program's macro run over the full base list, stopped at a step by
// its button or by Esc: list and companion file stay byte for byte as they
// were, the grid still shows the rows, and the status bar says so. Killed
// anywhere in the run, or while a stop puts the rows back, the next start
// shows the list and its companion as before the click or as after the
// whole macro, never a part.
#include "ListE2E.h"

#include "core/Records.h"
#include "core/TipListSides.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace test_MakroStop_e2e_cases {

namespace {

class MakroStopE2E : public testenv::ListE2E {};

TEST_F(MakroStopE2E, AStoppedMacroRunLeavesTheFullListAsItWas)
{
    const std::string base = testenv::ReadFile(home() + "/DAT/5aus50.da0");
    ASSERT_EQ(base.size(), 2118760u * sizeof(TippSatz));
    testenv::WriteFile(home() + "/Makro/MAIN.mak",
                       "[FLAG]\r\nF001=-1,1,2,3,-1,-1\r\nF007=101,105,117\r\nUSEFILTER=100000100000000\r\n");
    // eleven steps a filter: step 3 in F01, step 14 in F07
    const struct {
        const char* stop;
    } cases[] = {{"during frmMain step 3 click cmdAbbrechen"}, {"during frmMain step 14 key frmMain Escape"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        testenv::WriteFile(list, base);
        fs::remove(ini);
        // both files as the opening left them, and as the stopped run left them
        const std::string before = tmp("before.ini"), after = tmp("after.ini");
        const std::string rowsBefore = tmp("before.qxt"), rowsAfter = tmp("after.qxt");
        Result r = start({list}, {},
                         {script({"copy " + ini + " " + before, "copy " + list + " " + rowsBefore, c.stop,
                                  "click Coolbar1/btnMakro", "copy " + ini + " " + after,
                                  "copy " + list + " " + rowsAfter, "dump StatusBar1 " + tmp("status.txt"),
                                  "dump Grid1 " + tmp("grid.txt")})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(fs::file_size(rowsAfter), base.size());
        EXPECT_TRUE(testenv::ReadFile(rowsAfter) == testenv::ReadFile(rowsBefore));
        EXPECT_EQ(testenv::ReadFile(after), testenv::ReadFile(before));
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
        EXPECT_NE(testenv::ReadFile(tmp("status.txt")).find("Makro-Lauf abgebrochen: Tippliste und Begleitdatei sind unverändert."),
                  std::string::npos)
            << testenv::ReadFile(tmp("status.txt"));
        const auto grid = lines(tmp("grid.txt"));
        ASSERT_GT(grid.size(), 1u);
        EXPECT_NE(grid[1].find("\t01\t02\t03\t04\t05\t"), std::string::npos) << grid[1];
    }
}

TEST_F(MakroStopE2E, AKilledMacroRunOrStopEndsAsBeforeTheClickOrAsAfterTheWholeMacro)
{
    const std::string base = testenv::ReadFile(home() + "/DAT/5aus50.da0");
    testenv::WriteFile(home() + "/Makro/MAIN.mak",
                       "[FLAG]\r\nF001=-1,1,2,3,-1,-1\r\nF007=101,105,117\r\nUSEFILTER=100000100000000\r\n");
    const std::string halt = tmp("halt.fifo");
    ASSERT_EQ(::mkfifo(halt.c_str(), 0600), 0);
    const std::string jrn = TipListSides::Of(list).jrn, zur = TipListSides::Of(list).zur;
    // the list as the opening leaves it, and as the whole macro leaves it
    testenv::WriteFile(list, base);
    ASSERT_EQ(start({list}, {}).exitCode, 0);
    const std::string vorher = testenv::ReadFile(list), vorherIni = testenv::ReadFile(ini);
    ASSERT_EQ(start({list}, {}, {script({"click Coolbar1/btnMakro"})}).exitCode, 0);
    const std::string nachher = testenv::ReadFile(list), nachherIni = testenv::ReadFile(ini);
    ASSERT_FALSE(nachher == vorher);
    ASSERT_NE(nachherIni.find("NAME="), std::string::npos) << nachherIni;
    // eleven steps a filter: F01 1..11, F07 12..22
    const std::string wait = "halt " + halt;
    const auto inFolder = [this](const std::string& path) { return fs::relative(path, home()).string(); };
    const struct {
        const char* was;
        std::vector<std::string> steps;
        bool whole;
    } cases[] = {
        {"F01's third step", {"during frmMain step 3 " + wait}, true},
        {"right after F01's last step", {"during frmMain step 12 " + wait}, true},
        // a stop's putting back goes on beside the window without steps: held
        // at the files it makes. Its side file begun: the pass's journal still
        // decides
        {"Abbrechen in F01, killed as the side file for going back is begun",
         {"during frmMain step 3 click cmdAbbrechen", "made " + inFolder(zur + ".~wrk") + " " + wait},
         true},
        {"Abbrechen in F07, killed as the side file for going back is begun",
         {"during frmMain step 14 click cmdAbbrechen", "made " + inFolder(zur + ".~wrk") + " " + wait},
         true},
        // the putting back's own journal in place (armed once the pass has
        // written its companion): it ends as before the click
        {"Abbrechen in F01, killed as the companion goes back",
         {"during frmMain step 3 click cmdAbbrechen", "during frmMain step 3 made " + inFolder(ini + ".~wrk") + " " + wait},
         false},
        {"Abbrechen in F07, killed as the companion goes back",
         {"during frmMain step 14 click cmdAbbrechen", "during frmMain step 14 made " + inFolder(ini + ".~wrk") + " " + wait},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.was);
        testenv::WriteFile(list, vorher);
        testenv::WriteFile(ini, vorherIni);
        std::vector<std::string> steps = c.steps;
        steps.push_back("click Coolbar1/btnMakro");
        ASSERT_TRUE(killedAtHalt(launch({list}, {}, {script(steps)}), halt));
        // one journal for the whole pass, or the putting back's own
        ASSERT_TRUE(fs::exists(jrn));
        EXPECT_TRUE(testenv::ReadFile(jrn).starts_with(c.whole ? "MAKRO\r\n" : "ZURUECK\r\n"))
            << testenv::ReadFile(jrn).substr(0, 200);
        Result r = start({list}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(r.log.find("msgbox\t"), std::string::npos) << r.log;
        EXPECT_FALSE(fs::exists(jrn));
        EXPECT_FALSE(fs::exists(zur));
        EXPECT_TRUE(testenv::ReadFile(list) == (c.whole ? nachher : vorher));
        EXPECT_EQ(testenv::ReadFile(ini), c.whole ? nachherIni : vorherIni);
    }
}

} // namespace

} // namespace test_MakroStop_e2e_cases
