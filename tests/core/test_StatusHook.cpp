#include "core/StatusHook.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_StatusHook_cases {

namespace {

// A module that takes back an hourglass it never showed must leave the one a
// running job showed in place.
TEST(StatusHook, AnHourglassTakenBackWithoutBeingShownReachesNobody)
{
    std::vector<bool> seen;
    StatusHook::SetHourglassHook([&](bool busy) { seen.push_back(busy); });
    StatusHook::ShowHourglass(false);         // stray: nothing shown yet
    StatusHook::ShowHourglass(true);          // a long run
    StatusHook::ShowHourglass(true);          // a module inside it
    StatusHook::ShowHourglass(false);
    StatusHook::ShowHourglass(false);
    StatusHook::ShowHourglass(false);         // stray again
    StatusHook::SetHourglassHook({});
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

} // namespace

} // namespace test_StatusHook_cases
