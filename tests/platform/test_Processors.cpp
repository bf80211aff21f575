#include "platform/Processors.h"
#include "platform/WriteBehind.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace test_Processors_cases {
namespace {

// Every share runs once; an exception of any share, the calling thread's or
// another's, comes out only after every share has ended.
TEST(OnThreads, EveryShareEndsBeforeAnExceptionComesOut)
{
    EXPECT_GE(platform::UsableProcessors(), 1u);
    for (const unsigned wirft : {0u, 2u}) {
        SCOPED_TRACE(wirft);
        std::atomic<int> gelaufen{0}, fertig{0};
        auto teil = [&](unsigned i) {
            ++gelaufen;
            if (i == wirft)
                throw std::runtime_error("Teil " + std::to_string(i));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ++fertig;
        };
        try {
            platform::OnThreads(4, teil);
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Teil " + std::to_string(wirft));
        }
        EXPECT_EQ(gelaufen, 4);
        EXPECT_EQ(fertig, 3);
    }
}

// A team started once takes every part of each run once, on the caller's
// thread and its helpers; an exception comes out after the run's other parts
// are done, and the team goes on with the next run.
TEST(WorkTeam, EveryPartOnceRunAfterRunAndAnExceptionAfterTheRest)
{
    for (const unsigned helfer : {0u, 3u}) {
        SCOPED_TRACE(helfer);
        platform::WorkTeam team(helfer);
        EXPECT_EQ(team.Size(), helfer + 1);
        for (int lauf = 0; lauf < 50; ++lauf) {
            std::vector<std::atomic<int>> teile(1 + lauf % 7);
            team.Run(teile.size(), [&](size_t i) { ++teile[i]; });
            for (const auto& t : teile)
                ASSERT_EQ(t, 1) << lauf;
        }
        std::atomic<int> fertig{0};
        try {
            team.Run(8, [&](size_t i) {
                if (i == 1)
                    throw std::runtime_error("Teil 1");
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ++fertig;
            });
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Teil 1");
        }
        EXPECT_EQ(fertig, 7);
        std::atomic<int> danach{0};
        team.Run(4, [&](size_t) { ++danach; });
        EXPECT_EQ(danach, 4);
    }
}

// Jobs run one after the other in the order given; after a failed one the
// next is not started and the reason comes back.
TEST(WriteBehind, JobsInOrderAndAFailureStopsTheNext)
{
    std::string spur;
    platform::WriteBehind w;
    EXPECT_EQ(w.Then([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        spur += "a";
        return std::string();
    }),
              "");
    EXPECT_EQ(w.Then([&] {
        spur += "b";
        return std::string("voll");
    }),
              "");
    EXPECT_EQ(w.Then([&] {
        spur += "c";
        return std::string();
    }),
              "voll");
    EXPECT_EQ(w.Wait(), "");
    EXPECT_EQ(spur, "ab");
}

} // namespace
} // namespace test_Processors_cases
