// The real program killed with SIGKILL in the middle of a filter pass over the
// full base list: its next start shows a list whose flags, counts and
// companion file agree.
#include "ListE2E.h"

#include "core/Records.h"
#include "core/TipListSides.h"
#include "platform/profile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

namespace fs = std::filesystem;
namespace test_FilterKill_e2e_cases {

namespace {

// Filter 7 has bit 7 - 1 = 6 in a row's FilterFlags, the value 64.
constexpr int32_t kKillF7 = 1 << 6;

class FilterKillE2E : public testenv::ListE2E {
protected:
    // Waits until the pass has begun (its journal is there), lets it run
    // `afterUs` longer and kills the program. False when the run ended first.
    bool killDuringPass(pid_t pid, int afterUs)
    {
        // The path comes from the current `list`, so a test that uses another list has to set it
        // before the call.
        const std::string journal = TipListSides::Of(list).jrn;
        // 600,000 polls with 50 µs of sleep each give the pass at least 30 seconds to begin.
        for (int i = 0; i < 600000; ++i) {
            // The journal's mere existence counts as the start of the pass. One left over from an
            // earlier run would trigger the kill too early, so callers need to begin without it.
            if (fs::exists(journal)) {
                // With 0 the kill follows as soon as a poll sees the journal. The negative pid
                // addresses the whole process group, so processes the program started in it end
                // too.
                std::this_thread::sleep_for(std::chrono::microseconds(afterUs));
                ::kill(-pid, SIGKILL);
                finish(pid);
                return true;
            }
            int status = 0;
            // WNOHANG returns at once, and gives the pid only when the program has ended by
            // itself. That call has already reaped it, so finish() is left out on this path.
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ::kill(-pid, SIGKILL);
        // The journal never appeared in the time allowed. The program is ended here so that it
        // cannot work on the list while the next start uses it.
        finish(pid);
        return false;
    }
};

// The kill may fall anywhere in the pass, so the test does not demand that the filter ends up
// applied. It reads from the companion file whether F07 counts as used and then holds each row to
// that answer.
TEST_F(FilterKillE2E, TheNextStartShowsFlagsAndCompanionThatAgree)
{
    const std::string base = testenv::ReadFile(home() + "/DAT/5aus50.da0");
    // 2,118,760 is the number of ways to choose 5 of 50 numbers.
    ASSERT_EQ(base.size(), 2118760u * sizeof(TippSatz));
    testenv::WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=101,105,117\r\n");
    int killed = 0;
    for (int afterUs : {0, 3000, 8000, 15000}) {
        SCOPED_TRACE(std::to_string(afterUs) + " us into the pass");
        testenv::WriteFile(list, base);
        // Without this the companion of the previous round could already mark F07 as used for the
        // fresh list.
        fs::remove(ini);
        const pid_t pid = launch({list}, {}, {script({"header Grid1 18"})});
        ASSERT_GT(pid, 0);
        killed += killDuringPass(pid, afterUs);

        Result r = start({list}, {}, {script({"dump lstTippwahl " + tmp("counts.txt")})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
        const std::string used = platform::profile::GetString("VERWENDET", "FILTER", "", ini);
        // The mark for F07 is the character at index 12. The length is checked first, since a
        // missing entry gives an empty string.
        const bool f7 = used.size() > 12 && used[12] == '1';
        // every row flagged by the pass, or none
        const std::string bytes = testenv::ReadFile(list);
        ASSERT_EQ(bytes.size(), base.size());
        const auto* rows = reinterpret_cast<const TippSatz*>(bytes.data());
        int64_t wrong = 0, counts[31] = {};
        for (size_t i = 0; i < bytes.size() / sizeof(TippSatz); ++i) {
            int sum = 0;
            for (uint8_t z : rows[i].Zahlen)
                sum += z;
            const bool passes = f7 && (sum == 101 || sum == 105 || sum == 117);
            // Both sides are bool, so each disagreeing row adds 1. The row 1 2 3 45 50 has the sum
            // 101 and needs the flag if F07 is used; if it is unused, a flag on any row is wrong.
            wrong += ((rows[i].FilterFlags & kKillF7) != 0) != passes;
            // Keeps the index inside the 31 counters, 0 to 30.
            if (rows[i].FilterTreffer <= 30)
                ++counts[rows[i].FilterTreffer];
        }
        EXPECT_EQ(wrong, 0) << (f7 ? "F07 used" : "F07 unused");
        // the counts shown are the list's
        const auto shown = lines(tmp("counts.txt"));
        ASSERT_EQ(shown.size(), 31u);
        for (int k = 0; k <= 30; ++k) {
            // The count follows the last space of the line. Its dots have to go first, because
            // stoll would stop at them and read "2.118.760" as 2.
            std::string n = shown[static_cast<size_t>(k)].substr(shown[static_cast<size_t>(k)].rfind(' ') + 1);
            n.erase(std::remove(n.begin(), n.end(), '.'), n.end());
            EXPECT_EQ(std::stoll(n), counts[k]) << shown[static_cast<size_t>(k)];
        }
    }
    // A run that ends before the kill still passes the checks above, so without this the test
    // could succeed with no interrupted pass at all.
    EXPECT_GE(killed, 2) << "most runs are killed inside the pass";
}

// Each round first makes an interrupted pass and keeps the journal's bytes. The first round lets
// the list's own opening finish the work, the second puts a different list under the same name and
// answers the question about the journal with No, then Yes.
TEST_F(FilterKillE2E, AJournalWaitsForItsListAndIsAppliedToNoOther)
{
    const std::string base = testenv::ReadFile(home() + "/DAT/5aus50.da0");
    testenv::WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=101,105,117\r\n");
    // in the tip folder, which the program's end cleans
    list = tipFolder() + "/Reihen.qxt";
    ini = tipFolder() + "/Reihen.ini";
    const std::string jrn = TipListSides::Of(list).jrn;
    // another list of 3,000 rows with its own companion, as the program left
    // them after opening it once
    const std::string otherPath = tipFolder() + "/Andere.qxt";
    std::filesystem::create_directories(tipFolder());
    // The first 3,000 rows of the base list, so this list differs in length from the one the
    // journal was written for.
    testenv::WriteFile(otherPath, base.substr(0, 3000 * sizeof(TippSatz)));
    ASSERT_EQ(start({otherPath}, {}).exitCode, 0);
    const std::string other = testenv::ReadFile(otherPath);
    const std::string otherIni = testenv::ReadFile(tipFolder() + "/Andere.ini");
    ASSERT_EQ(other.size(), 3000 * sizeof(TippSatz));
    auto boxes = [](const std::string& log) {
        size_t n = 0;
        for (size_t at = log.find("msgbox\t"); at != std::string::npos; at = log.find("msgbox\t", at + 1))
            ++n;
        return n;
    };
    for (bool copiedOver : {false, true}) {
        SCOPED_TRACE(copiedOver ? "another list copied over the name" : "the same list");
        std::filesystem::create_directories(tipFolder());
        bool killed = false;
        // A run can finish before the kill, so up to five attempts are made, each from an
        // unfiltered list without a companion.
        for (int attempt = 0; attempt < 5 && !killed; ++attempt) {
            testenv::WriteFile(list, base);
            fs::remove(ini);
            const pid_t pid = launch({list}, {}, {script({"header Grid1 18"})});
            ASSERT_GT(pid, 0);
            killed = killDuringPass(pid, 8000);
        }
        ASSERT_TRUE(killed);
        ASSERT_TRUE(fs::exists(jrn));
        // Compared after the later starts to show that they leave the journal unchanged, not
        // merely present.
        const std::string journal = testenv::ReadFile(jrn);

        // a start and end without the list keeps its journal
        Result r = start({}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(testenv::ReadFile(jrn), journal);

        if (!copiedOver) {
            // a list that may not be written is shown as it is, its journal left
            const std::string halb = testenv::ReadFile(list);
            fs::permissions(list, fs::perms(0444));
            r = start({list}, {});
            ASSERT_EQ(r.exitCode, 0) << r.log;
            EXPECT_TRUE(testenv::ReadFile(list) == halb);
            EXPECT_EQ(fs::status(list).permissions() & fs::perms::all, fs::perms(0444));
            EXPECT_EQ(testenv::ReadFile(jrn), journal);
            // Write permission is given back so that the next start can finish the pass.
            fs::permissions(list, fs::perms(0644));

            r = start({list}, {});
            ASSERT_EQ(r.exitCode, 0) << r.log;
            EXPECT_EQ(boxes(r.log), 0u) << r.log;
            EXPECT_FALSE(fs::exists(jrn));
            // Here the filter must be marked as used, unlike in the test above, where either state
            // is accepted as long as flags and companion agree.
            EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", ini).substr(12, 1), "1");
            const std::string bytes = testenv::ReadFile(list);
            ASSERT_EQ(bytes.size(), base.size());
            const auto* rows = reinterpret_cast<const TippSatz*>(bytes.data());
            int64_t wrong = 0;
            for (size_t i = 0; i < bytes.size() / sizeof(TippSatz); ++i) {
                int sum = 0;
                for (uint8_t z : rows[i].Zahlen)
                    sum += z;
                wrong += ((rows[i].FilterFlags & kKillF7) != 0) != (sum == 101 || sum == 105 || sum == 117);
            }
            EXPECT_EQ(wrong, 0);
            continue;
        }
        // List and companion are replaced together, as a matching pair, while the journal of the
        // interrupted pass stays at the name derived from the list.
        testenv::WriteFile(list, other);
        testenv::WriteFile(ini, otherIni);
        // one box at the opening; kept, the journal waits
        r = start({list}, {"msgbox No"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(boxes(r.log), 1u) << r.log;
        EXPECT_NE(r.log.find("gehört nicht zu dieser Tippliste"), std::string::npos) << r.log;
        EXPECT_TRUE(testenv::ReadFile(list) == other);
        EXPECT_EQ(testenv::ReadFile(ini), otherIni);
        EXPECT_EQ(testenv::ReadFile(jrn), journal);
        // discarded, it is gone and the list still untouched
        r = start({list}, {"msgbox Yes"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(boxes(r.log), 1u) << r.log;
        EXPECT_FALSE(fs::exists(jrn));
        EXPECT_TRUE(testenv::ReadFile(list) == other);
        EXPECT_EQ(testenv::ReadFile(ini), otherIni);
    }
}

} // namespace

} // namespace test_FilterKill_e2e_cases
