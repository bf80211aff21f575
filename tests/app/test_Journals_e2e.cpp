// The real program killed in the middle of a pass in place over the full
// base list, at a progress step: the pass's journal is applied to the list
// it was written for, also after a rename, and to no list copied to its
// name; a killed marking of every row is completed at the next opening.
#include "ListE2E.h"

#include "core/Records.h"
#include "core/TipListSides.h"
#include "platform/profile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
namespace test_Journals_e2e_cases {

namespace {

using testenv::ReadFile;
using testenv::WriteFile;

class JournalsE2E : public testenv::ListE2E {
protected:
    void SetUp() override
    {
        ListE2E::SetUp();
        base = ReadFile(home() + "/DAT/5aus50.da0");
        ASSERT_EQ(base.size(), 2118760u * sizeof(TippSatz));
        // F07 keeps the rows whose numbers sum to 90 .. 160, F09 every row
        std::string f7, f9;
        for (int v = 90; v <= 160; ++v)
            f7 += (f7.empty() ? "" : ",") + std::to_string(v);
        for (int v = 0; v <= 255; ++v)
            f9 += (f9.empty() ? "" : ",") + std::to_string(v);
        WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=" + f7 + "\r\nF009=" + f9 + "\r\n");
        fs::create_directories(tipFolder());
        halt = tmp("halt.fifo");
        ASSERT_EQ(::mkfifo(halt.c_str(), 0600), 0);
    }

    // A list made as a user makes it: the base list opened once (its slip
    // numbers given) and, by a script, changed further. Its bytes and its
    // companion's.
    std::pair<std::string, std::string> made(const std::string& path, const std::vector<std::string>& steps)
    {
        WriteFile(path, base);
        Result r = start({path}, {});
        EXPECT_EQ(r.exitCode, 0) << r.log;
        if (!steps.empty()) {
            r = start({path}, {}, {script(steps)});
            EXPECT_EQ(r.exitCode, 0) << r.log;
        }
        return {ReadFile(path), ReadFile(TipListSides::Companion(path))};
    }

    // Starts the program on `path` with `steps` after a step that, at
    // progress step `step` of the main window's run, waits on a pipe no one
    // writes; kills it there. False when the run ended first.
    bool killedAtStep(const std::string& path, int step, const std::string& click)
    {
        return killedAtHalt(launch({path}, {},
                                   {script({"during frmMain step " + std::to_string(step) + " halt " + halt, click})}),
                            halt);
    }

    static size_t boxes(const std::string& log)
    {
        size_t n = 0;
        for (size_t at = log.find("msgbox\t"); at != std::string::npos; at = log.find("msgbox\t", at + 1))
            ++n;
        return n;
    }

    std::string base, halt;
};

TEST_F(JournalsE2E, AKilledPassFollowsItsRenamedListAndNoCopyAtItsName)
{
    const std::string voll = tipFolder() + "/Voll.qxt", vollIni = tipFolder() + "/Voll.ini";
    const std::string alt = tipFolder() + "/Alt.qxt", altIni = tipFolder() + "/Alt.ini";
    const std::string jrn = TipListSides::Of(voll).jrn;
    // another full list of the user's, F09 applied
    const std::string andere = tipFolder() + "/Andere.qxt";
    const std::string other = made(andere, {"header Grid1 20"}).first;
    fs::remove(andere);
    fs::remove(tipFolder() + "/Andere.ini");
    // Voll as it is before F07, and as F07 leaves it when nothing stops it
    const auto [vorher, vorherIni] = made(voll, {});
    ASSERT_EQ(start({voll}, {}, {script({"header Grid1 18"})}).exitCode, 0);
    const std::string gefiltert = ReadFile(voll), gefiltertIni = ReadFile(vollIni);
    ASSERT_FALSE(gefiltert == vorher);
    WriteFile(voll, vorher);
    WriteFile(vollIni, vorherIni);

    // F07 killed at its third progress step
    ASSERT_TRUE(killedAtStep(voll, 3, "header Grid1 18"));
    ASSERT_TRUE(fs::exists(jrn));
    const std::string journal = ReadFile(jrn), halb = ReadFile(voll), halbIni = ReadFile(vollIni);
    ASSERT_FALSE(halb == vorher);
    ASSERT_FALSE(halb == gefiltert);
    // the user renames both files and copies the other list to the old name
    fs::rename(voll, alt);
    fs::rename(vollIni, altIni);
    WriteFile(voll, other);

    // the copy: one box naming it and the list the journal belongs to; nothing applied
    Result r = start({voll}, {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(boxes(r.log), 1u) << r.log;
    EXPECT_NE(r.log.find("gehört nicht zu dieser Tippliste"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find(alt), std::string::npos) << r.log;
    EXPECT_TRUE(ReadFile(voll) == other);
    EXPECT_EQ(ReadFile(jrn), journal);
    EXPECT_TRUE(ReadFile(alt) == halb);
    EXPECT_EQ(ReadFile(altIni), halbIni);

    // the renamed list is the journal's: its pass completed, without a box
    r = start({alt}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(boxes(r.log), 0u) << r.log;
    EXPECT_FALSE(fs::exists(jrn));
    EXPECT_TRUE(ReadFile(alt) == gefiltert);
    EXPECT_EQ(ReadFile(altIni), gefiltertIni);

    // and the copy opens as it is, without a word
    r = start({voll}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(boxes(r.log), 0u) << r.log;
    EXPECT_TRUE(ReadFile(voll) == other);
}

TEST_F(JournalsE2E, AKilledPassWithoutItsJournalIsNamedAndNotShownAsDone)
{
    // the macro applies F07 and F09
    WriteFile(home() + "/Makro/MAIN.mak", ReadFile(home() + "/Makro/MAIN.mak") + "USEFILTER=000000101000000\r\n");
    const auto [vorher, vorherIni] = made(list, {});
    const struct {
        const char* click;
        const char* lauf;
        std::vector<const char*> says;
    } cases[] = {
        {"header Grid1 18", "LAUF=FILTER,7,1,", {"Filter F07 anwenden", "abgebrochen", "nicht endgültig", "Kopf der Spalte F07"}},
        {"click Coolbar1/btnMakro", "LAUF=MAKRO,0,1,",
         {"Filter-Makro anwenden", "abgebrochen", "nicht endgültig", "Klick auf \"Makro\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        WriteFile(list, vorher);
        WriteFile(ini, vorherIni);
        ASSERT_TRUE(killedAtStep(list, 2, c.click));
        const std::string halb = ReadFile(list);
        // the companion says the pass runs; without its journal the opening says
        // how to finish it and shows the filter as not applied
        fs::remove(TipListSides::Of(list).jrn);
        const std::string halbIni = ReadFile(ini);
        ASSERT_NE(halbIni.find(c.lauf), std::string::npos) << halbIni;
        Result r = start({list}, {"msgbox OK"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(boxes(r.log), 1u) << r.log;
        for (const char* says : c.says)
            EXPECT_NE(r.log.find(says), std::string::npos) << says << "\n" << r.log;
        EXPECT_TRUE(ReadFile(list) == halb);
        // read-only, it is shown as it is with a word that its counts are not final
        fs::permissions(list, fs::perms(0444));
        r = start({list}, {}, {script({"dump StatusBar1 " + tmp("panels.txt")})});
        fs::permissions(list, fs::perms(0644));
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(boxes(r.log), 0u) << r.log;
        EXPECT_NE(ReadFile(tmp("panels.txt")).find("nicht endgültig"), std::string::npos) << ReadFile(tmp("panels.txt"));
        EXPECT_TRUE(ReadFile(list) == halb);
        EXPECT_EQ(ReadFile(ini), halbIni);
    }
}

// A swap of new rows cut off, its journal damaged since: the opening names
// the journal in one box and leaves the list and the companion the run
// wrote as they are; "Nein" keeps the journal too.
TEST_F(JournalsE2E, ADamagedSwapJournalIsNamedInOneBoxAndChangesNothing)
{
    const auto [vorher, vorherIni] = made(list, {});
    const std::string jrn = TipListSides::Of(list).jrn;
    const std::string neuIni = vorherIni + "[ZUSATZFILTER]\r\nZF01=1\r\n";
    WriteFile(ini, neuIni);
    WriteFile(list + ".~flt", base.substr(0, 24 * 1000));
    const std::string journal = "ERSATZ\r\nFORMAT=3\r\nGERAET=1\r\nINODE=2\r\nLAENGE=3\r\nQUELLE=" +
                                fs::path(list).filename().string() + ".~flt\r\nALT=5B\r\n";
    WriteFile(jrn, journal);
    Result r = start({list}, {"msgbox No"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(boxes(r.log), 1u) << r.log;
    EXPECT_NE(r.log.find(jrn), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("unlesbar"), std::string::npos) << r.log;
    EXPECT_TRUE(ReadFile(list) == vorher);
    EXPECT_EQ(ReadFile(ini), neuIni);
    EXPECT_EQ(ReadFile(jrn), journal);
}

TEST_F(JournalsE2E, MarkingEveryRowKilledLeavesNoneOrAllMarked)
{
    const std::string andere = tipFolder() + "/Andere.qxt";
    WriteFile(andere, base.substr(0, 20 * sizeof(TippSatz)));
    const auto [vorher, vorherIni] = made(list, {});
    std::string alle = vorher;
    for (size_t r = 0; r < alle.size() / sizeof(TippSatz); ++r)
        alle[r * sizeof(TippSatz) + offsetof(TippSatz, Markiert)] = 1;
    const std::string jrn = TipListSides::Of(list).jrn;
    int killed = 0;
    for (int step : {1, 4, 9}) {
        SCOPED_TRACE("progress step " + std::to_string(step));
        WriteFile(list, vorher);
        WriteFile(ini, vorherIni);
        if (!killedAtStep(list, step, "header Grid1 4"))
            continue;
        ++killed;
        ASSERT_TRUE(fs::exists(jrn));
        const std::string halb = ReadFile(list), halbIni = ReadFile(ini), journal = ReadFile(jrn);
        // a start with another list leaves all three as they are
        Result r = start({andere}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_TRUE(ReadFile(list) == halb);
        EXPECT_EQ(ReadFile(ini), halbIni);
        EXPECT_EQ(ReadFile(jrn), journal);
        // this one: every row marked, its companion as before the marking
        r = start({list}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(boxes(r.log), 0u) << r.log;
        EXPECT_FALSE(fs::exists(jrn));
        EXPECT_TRUE(ReadFile(list) == alle);
        EXPECT_EQ(ReadFile(ini), vorherIni);
    }
    EXPECT_GE(killed, 2);
}

} // namespace

} // namespace test_Journals_e2e_cases
