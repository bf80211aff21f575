#pragma once
// Work that would keep a window waiting (building tables, a stretch of rows,
// flushing a file) runs on a helper thread while the window's thread turns
// the event loop every 20 ms: the window repaints and its stop button is
// heard. These turns are no progress steps: their number follows the
// machine's speed, so a test's `during … step N` counts only the steps.
// The window layer installs the turn; without it, or while no run holds a
// window (nothing else may react meanwhile), the work runs on the caller's
// thread as it is.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace platform {

inline constexpr std::chrono::milliseconds kTurnEvery{20};

struct TurnHook {
    std::function<bool()> canTurn;  // whether a run holds a window now
    std::function<bool()> turn;     // one turn; true when that run was asked to stop
};
void SetTurnHook(TurnHook hook);
bool CanTurn();
// One turn of the event loop; true when the run turned for was asked to stop.
bool Turn();

// job() on a helper thread while the event loop turns; its result (or its
// exception). The job must not touch the windows.
template <typename Job>
auto WhileTurning(Job&& job) -> std::invoke_result_t<Job&>
{
    if (!CanTurn())
        return job();
    auto done = std::async(std::launch::async, [&job] { return job(); });
    while (done.wait_for(kTurnEvery) != std::future_status::ready)
        Turn();
    return done.get();
}

// A job on a thread of its own that may be left to finish alone: it must
// own everything it touches and must not throw. Started at once.
class HelperJob {
public:
    explicit HelperJob(std::function<void()> job);
    // Waits for it while the event loop turns; false when a stop asked at a
    // turn ended the wait first (the job then goes on alone).
    bool WaitTurning();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform
