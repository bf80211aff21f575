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

// The guard of a module inside a run: given back for a message box, shown
// again, and at its end it takes back only its own, however often it was
// given back before.
TEST(StatusHook, TheGuardTakesBackOnlyTheHourglassItShowed)
{
    std::vector<bool> seen;
    StatusHook::SetHourglassHook([&](bool busy) { seen.push_back(busy); });
    {
        StatusHook::Hourglass run;
        {
            StatusHook::Hourglass module;
            module.Set(false);  // a message box
            module.Set(true);
            module.Set(false);
            module.Set(false);  // a second way out of the step
        }
        EXPECT_EQ(seen, (std::vector<bool>{true, true, false, true, false})) << "the run's stays";
    }
    StatusHook::SetHourglassHook({});
    EXPECT_EQ(seen.back(), false);
    EXPECT_EQ(seen.size(), 6u);
}

} // namespace

} // namespace test_StatusHook_cases
