// The number choice's direct transfer: one row appended and the companion
// written from the rows, as one change. Killed at each of its file-system
// steps, the next opening finds the list and its companion both as before or
// both with the row; a write that fails puts both back.
#include "OpenList.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "platform/WorkFile.h"
#include "tiplist/modDateiOperationen.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_DirectTransfer_cases {
namespace {

namespace fs = std::filesystem;
using testenv::ReadFile;
using testenv::Row;

class DirectTransferTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gVersion = "22.1.0";
    }
    // A list of three rows with a companion that names no choice yet.
    void MakeList(const std::string& dir)
    {
        list = dir + "/Woche.qxt";
        ini = dir + "/Woche.ini";
        testenv::WriteRows(list, {Row({1, 2, 3, 4, 5}, 1, 2, "1000001"), Row({6, 7, 8, 9, 10}, 3, 4, "1000001"),
                                  Row({11, 12, 13, 14, 15}, 5, 6, "1000002")});
        testenv::WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\n"
                                "[MAKRO]\r\nNAME=Makro/MAIN.mak\r\n");
        testenv::NameOpenList(list, ini);
    }
    modDateiOperationen::Direktuebernahme Transfer()
    {
        return modDateiOperationen::DirektAlsTippreihe(list, ini, kRow, "23 05 41 17 09");
    }
    const TippSatz kRow = Row({5, 9, 17, 23, 41}, 0, 0, "0000000");
    std::string list, ini;
};

// The row after the others and a companion that describes all four rows;
// no journal stays.
TEST_F(DirectTransferTest, TheRowAndItsCompanionLandTogether)
{
    MakeList(home());
    const std::string rows = ReadFile(list);
    const auto r = Transfer();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.zeile, 4);
    EXPECT_TRUE(ReadFile(list) == rows + std::string(reinterpret_cast<const char*>(&kRow), sizeof kRow));
    const std::string companion = ReadFile(ini);
    EXPECT_NE(companion.find("Systemzahlen=23 05 41 17 09\r\n"), std::string::npos) << companion;
    EXPECT_NE(companion.find("TIPP-ANZAHL=" + std::string(107, ' ') + "4\r\n"), std::string::npos) << companion;
    EXPECT_NE(companion.find("[MAKRO]\r\nNAME=Makro/MAIN.mak\r\n"), std::string::npos) << "the other keys stay";
    EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
}

int g_killAt = 0, g_steps = 0;
void killAtStep(const std::string&, bool)
{
    if (++g_steps == g_killAt)
        ::raise(SIGKILL);
}

// Killed at each file the change makes (its journal's work file and the
// journal in place, the companion's work file and the companion in place,
// the row written between them): the next opening completes the change or
// finds none, so the list and its companion agree, byte for byte with a
// change that ran to its end.
TEST_F(DirectTransferTest, AKillAtEachStepLeavesBothFilesOldOrBothNew)
{
    MakeList(home());
    const std::string oldRows = ReadFile(list), oldIni = ReadFile(ini);
    ASSERT_TRUE(Transfer().ok);
    const std::string newRows = ReadFile(list), newIni = ReadFile(ini);
    int completed = 0, untouched = 0;
    for (int step = 1;; ++step) {
        testenv::WriteFile(list, oldRows);
        testenv::WriteFile(ini, oldIni);
        const pid_t pid = ::fork();
        if (pid == 0) {
            g_killAt = step;
            platform::SetMadeFileHook(&killAtStep);
            Transfer();
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status))
            break;   // ran to its end before that step
        const bool journal = fs::exists(TipListSides::Of(list).jrn);
        std::string why;
        ASSERT_TRUE(modDateiOperationen::FinishInterruptedTransfer(list, ini, &why)) << "step " << step << ": " << why;
        const bool alt = ReadFile(list) == oldRows && ReadFile(ini) == oldIni;
        const bool neu = ReadFile(list) == newRows && ReadFile(ini) == newIni;
        EXPECT_TRUE(alt || neu) << "step " << step;
        EXPECT_EQ(neu, journal) << "step " << step << ": completed exactly when the journal was there";
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn)) << "step " << step;
        completed += neu;
        untouched += alt;
    }
    EXPECT_GE(completed, 3) << "killed with the journal alone, the row and the companion";
    EXPECT_GE(untouched, 1) << "killed before the journal was in place";
}

// A journal of the change beside a list whose rows were replaced since is
// not applied: the list stays as it is, and the reason names the journal.
TEST_F(DirectTransferTest, AJournalOfAnotherListIsNotApplied)
{
    MakeList(home());
    const std::string oldRows = ReadFile(list);
    const pid_t pid = ::fork();
    if (pid == 0) {
        g_killAt = 3;   // the companion's work file: the row is written
        platform::SetMadeFileHook(&killAtStep);
        Transfer();
        std::_Exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(fs::exists(TipListSides::Of(list).jrn));
    std::string other = oldRows;
    other[4] = 44;   // another list copied over the name
    testenv::WriteFile(list, other);
    const std::string iniBefore = ReadFile(ini);
    std::string why;
    EXPECT_FALSE(modDateiOperationen::FinishInterruptedTransfer(list, ini, &why));
    EXPECT_NE(why.find(TipListSides::Of(list).jrn), std::string::npos) << why;
    EXPECT_TRUE(ReadFile(list) == other);
    EXPECT_EQ(ReadFile(ini), iniBefore);
}

// A write that fails (a full or read-only disk, a write-protected
// companion after the row is written) or a list that may not be written:
// both files as they were, no journal, the reason for the one box.
TEST_F(DirectTransferTest, AFailedWritePutsBothFilesBack)
{
    testenv::SmallDisk disk(tmp("disk"), 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    MakeList(tmp("disk"));
    const auto before = testenv::FolderFiles(tmp("disk"));
    std::vector<testenv::WriteBlock> blocks = testenv::WriteBlocks(disk, list);
    blocks.push_back({"a write-protected companion",
                      [this] {
                          ::chmod(ini.c_str(), 0444);
                          return nullptr;
                      },
                      "schreibgeschützt"});
    for (const testenv::WriteBlock& b : blocks) {
        modDateiOperationen::Direktuebernahme r;
        if (!testenv::UnderBlock(disk, b, [&] { r = Transfer(); })) {
            ADD_FAILURE() << b.what << ": the file system keeps no immutable flag";
            continue;
        }
        ::chmod(ini.c_str(), 0644);
        EXPECT_FALSE(r.ok) << b.what;
        EXPECT_FALSE(r.error.empty() && r.err == 0) << b.what << ": a reason";
        EXPECT_TRUE(r.refused || !r.datei.empty() || r.error.find(list) != std::string::npos) << b.what;
        EXPECT_TRUE(testenv::FolderFiles(tmp("disk")) == before) << b.what << ": every file as it was";
    }
}

} // namespace
} // namespace test_DirectTransfer_cases
