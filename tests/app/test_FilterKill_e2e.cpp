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

constexpr int32_t kKillF7 = 1 << 6;

class FilterKillE2E : public testenv::ListE2E {
protected:
    // Waits until the pass has begun (its journal is there), lets it run
    // `afterUs` longer and kills the program. False when the run ended first.
    bool killDuringPass(pid_t pid, int afterUs)
    {
        const std::string journal = TipListSides::Of(list).jrn;
        for (int i = 0; i < 600000; ++i) {
            if (fs::exists(journal)) {
                std::this_thread::sleep_for(std::chrono::microseconds(afterUs));
                ::kill(-pid, SIGKILL);
                finish(pid);
                return true;
            }
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ::kill(-pid, SIGKILL);
        finish(pid);
        return false;
    }
};

TEST_F(FilterKillE2E, TheNextStartShowsFlagsAndCompanionThatAgree)
{
    const std::string base = testenv::ReadFile(home() + "/DAT/5aus50.da0");
    ASSERT_EQ(base.size(), 2118760u * sizeof(TippSatz));
    testenv::WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=101,105,117\r\n");
    int killed = 0;
    for (int afterUs : {0, 3000, 8000, 15000}) {
        SCOPED_TRACE(std::to_string(afterUs) + " us into the pass");
        testenv::WriteFile(list, base);
        fs::remove(ini);
        const pid_t pid = launch({list}, {}, {script({"header Grid1 18"})});
        ASSERT_GT(pid, 0);
        killed += killDuringPass(pid, afterUs);

        Result r = start({list}, {}, {script({"dump lstTippwahl " + tmp("counts.txt")})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
        const std::string used = platform::profile::GetString("VERWENDET", "FILTER", "", ini);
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
            wrong += ((rows[i].FilterFlags & kKillF7) != 0) != passes;
            if (rows[i].FilterTreffer <= 30)
                ++counts[rows[i].FilterTreffer];
        }
        EXPECT_EQ(wrong, 0) << (f7 ? "F07 used" : "F07 unused");
        // the counts shown are the list's
        const auto shown = lines(tmp("counts.txt"));
        ASSERT_EQ(shown.size(), 31u);
        for (int k = 0; k <= 30; ++k) {
            std::string n = shown[static_cast<size_t>(k)].substr(shown[static_cast<size_t>(k)].rfind(' ') + 1);
            n.erase(std::remove(n.begin(), n.end(), '.'), n.end());
            EXPECT_EQ(std::stoll(n), counts[k]) << shown[static_cast<size_t>(k)];
        }
    }
    EXPECT_GE(killed, 2) << "most runs are killed inside the pass";
}

} // namespace

} // namespace test_FilterKill_e2e_cases
