#include "platform/Turning.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace test_Turning_cases {
namespace {

// A window's thread as the window layer gives it: this test's thread turns,
// each turn counted, and answers "stopped" once asked to.
class TurningWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::thread::id fenster = std::this_thread::get_id();
        platform::SetTurnHook({[this, fenster] { return dreht && std::this_thread::get_id() == fenster; },
                               [this] {
                                   ++turns;
                                   return stop.load();
                               },
                               {}});
    }
    void TearDown() override { platform::SetTurnHook({}); }
    bool dreht = true;
    std::atomic<int> turns{0};
    std::atomic<bool> stop{false};
};

// The job runs on a helper; what it hands over runs on the window's thread,
// in order, and each step's answer comes back to the job.
TEST_F(TurningWindow, HandedWorkRunsOnTheWindowsThreadAndAnswersTheJob)
{
    const std::thread::id fenster = std::this_thread::get_id();
    std::vector<std::thread::id> wo;
    std::vector<int64_t> schritte;
    const RunProgress step = platform::StepsInWindow([&](int64_t done, int64_t) {
        wo.push_back(std::this_thread::get_id());
        schritte.push_back(done);
        return done < 3;
    });
    std::thread::id job;
    const int64_t bis = platform::WhileTurning([&] {
        job = std::this_thread::get_id();
        platform::InWindow([&] { wo.push_back(std::this_thread::get_id()); });
        int64_t r = 1;
        while (step(r, 10))
            ++r;
        return r;
    });
    EXPECT_NE(job, fenster);
    EXPECT_EQ(bis, 3);
    EXPECT_EQ(schritte, (std::vector<int64_t>{1, 2, 3}));
    ASSERT_EQ(wo.size(), 4u);
    for (const std::thread::id id : wo)
        EXPECT_EQ(id, fenster);
}

// An exception of handed work comes back to the job, and the job's own
// exception to the caller of WhileTurning.
TEST_F(TurningWindow, ExceptionsGoBackTheWayTheyCame)
{
    bool gefangen = false;
    EXPECT_THROW(platform::WhileTurning([&] {
                     try {
                         platform::InWindow([] { throw std::runtime_error("im Fenster"); });
                     } catch (const std::runtime_error& e) {
                         gefangen = std::string(e.what()) == "im Fenster";
                     }
                     throw std::logic_error("im Job");
                 }),
                 std::logic_error);
    EXPECT_TRUE(gefangen);
}

// Handed work that comes without a pause still leaves the loop its turns.
TEST_F(TurningWindow, HandedWorkWithoutPauseStillTurns)
{
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    platform::WhileTurning([&] {
        while (turns < 3 && std::chrono::steady_clock::now() < bis)
            platform::InWindow([] {});
    });
    EXPECT_GE(turns, 3);
}

// A job left to finish alone, waited for from a helper: a stop that a turn
// of the window's thread reports ends the wait, the job goes on.
TEST_F(TurningWindow, AStopAtATurnEndsAHelpersWait)
{
    auto frei = std::make_shared<std::atomic<bool>>(false);
    auto fertig = std::make_shared<std::atomic<bool>>(false);
    platform::HelperJob langsam([frei, fertig] {
        while (!*frei)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        *fertig = true;
    });
    const bool gewartet = platform::WhileTurning([&] {
        platform::InWindow([&] { stop = true; });
        return langsam.WaitTurning();
    });
    EXPECT_FALSE(gewartet);
    EXPECT_FALSE(*fertig);
    *frei = true;
    stop = false;
    EXPECT_TRUE(langsam.WaitTurning());
    EXPECT_TRUE(*fertig);
}

// Where no run holds a window nothing turns: the job and its handed work
// run on the caller's thread as they are.
TEST_F(TurningWindow, WithoutARunEverythingStaysOnTheCallersThread)
{
    dreht = false;
    const std::thread::id hier = std::this_thread::get_id();
    std::thread::id job, fenster;
    platform::WhileTurning([&] {
        job = std::this_thread::get_id();
        platform::InWindow([&] { fenster = std::this_thread::get_id(); });
    });
    EXPECT_EQ(job, hier);
    EXPECT_EQ(fenster, hier);
    EXPECT_EQ(turns, 0);
}

} // namespace
} // namespace test_Turning_cases
