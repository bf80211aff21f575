#pragma once
// Work that would keep a window waiting (building tables, a stretch of rows,
// reading, flushing or replacing a file) runs on a helper thread while the
// window's thread turns the event loop every 20 ms: the window repaints and
// its stop button is heard. These turns are no progress steps: their number
// follows the machine's speed, so a test's `during … step N` counts only the
// steps. A whole run may go to the helper: what it must still do on the
// window's thread (its progress steps, a panel's text) it hands over through
// InWindow, and waits for it, so each step comes at the same row as before.
// The window layer installs the turn; without it, or while no run holds a
// window (nothing else may react meanwhile), the work runs on the caller's
// thread as it is.
#include "platform/RunProgress.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace platform {

inline constexpr std::chrono::milliseconds kTurnEvery{20};

struct TurnHook {
    std::function<bool()> canTurn;  // whether a run holds a window now (and this is its thread)
    std::function<bool()> turn;     // one turn; true when that run was asked to stop
    // fn under a run's lock of the window the player is in, when none holds
    // one yet on the window's thread; anything else runs fn as it is
    std::function<void(const std::function<void()>&)> holdWindow;
};
void SetTurnHook(TurnHook hook);
bool CanTurn();
// One turn of the event loop; true when the run turned for was asked to stop.
bool Turn();
// fn while the window the player is in is held as a run holds it: a wait that
// turns the loop takes no clicks meanwhile.
void HoldingTheWindow(const std::function<void()>& fn);

// The window's side of a helper thread: turns the loop and runs what the
// helper hands over until the helper is done.
class Turner {
public:
    Turner();
    ~Turner();
    Turner(const Turner&) = delete;
    Turner& operator=(const Turner&) = delete;
    // On the window's thread, until the Helper is gone.
    void Serve();
    // Held by the helper thread for its whole job: marks it as this turner's
    // helper, and its end (also by an exception) ends Serve.
    class Helper {
    public:
        explicit Helper(Turner& t);
        ~Helper();
        Helper(const Helper&) = delete;
        Helper& operator=(const Helper&) = delete;

    private:
        Turner& t_;
    };
    struct State;

private:
    std::unique_ptr<State> s_;
};

// job() on a helper thread while the event loop turns; its result (or its
// exception). The job touches no window: it goes through InWindow for that.
template <typename Job>
auto WhileTurning(Job&& job) -> std::invoke_result_t<Job&>
{
    if (!CanTurn())
        return job();
    Turner turner;
    auto done = std::async(std::launch::async, [&job, &turner] {
        Turner::Helper helper(turner);
        return job();
    });
    turner.Serve();
    return done.get();
}

// fn on the window's thread: called from a WhileTurning job's own thread it
// runs there at once (the loop turns no further meanwhile) and the job waits
// for it, its exception coming back to the job; anywhere else it runs where
// it is called.
void InWindow(const std::function<void()>& fn);
// A window's progress for a job that may run on a helper: each step is taken
// on the window's thread. Empty stays empty.
RunProgress StepsInWindow(RunProgress step);

// A stop for work that runs between two steps, taking no step itself: on a
// WhileTurning job's thread it answers false once a turn of the window heard
// the run's stop; on the window's thread it turns the loop (when a run holds
// a window) and answers false at a stop. A job may ask it as often as it
// likes: its steps stay the same on any machine.
RunProgress StopAtTurns();

// A job on a thread of its own that may be left to finish alone: it must
// own everything it touches and must not throw. Started at once.
class HelperJob {
public:
    explicit HelperJob(std::function<void()> job);
    // Waits for it while the event loop turns; false when a stop asked at a
    // turn ended the wait first (the job then goes on alone). From a
    // WhileTurning job it waits while the window's thread turns, and a stop
    // asked at those turns ends the wait the same way.
    bool WaitTurning();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform
