/*
 * Lets a helper thread work while the window's thread keeps its event loop turning. Serve
 * alternates between functions handed over by InWindow and turns of the installed hook, and
 * returns once the Helper object is destroyed. One mutex and condition variable carry the task,
 * its outcome and the end; a stop heard at a turn goes into an atomic flag that StopAtTurns and
 * HelperJob read.
 */
#include "platform/Turning.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

namespace {

TurnHook& turnHook()
{
    static TurnHook h;
    return h;
}

} // namespace

void SetTurnHook(TurnHook hook)
{
    turnHook() = std::move(hook);
}

bool CanTurn()
{
    const TurnHook& h = turnHook();
    return h.canTurn && h.turn && h.canTurn();
}

bool Turn()
{
    const TurnHook& h = turnHook();
    return h.turn && h.turn();
}

void HoldingTheWindow(const std::function<void()>& fn)
{
    const TurnHook& h = turnHook();
    if (h.holdWindow)
        h.holdWindow(fn);
    else
        fn();
}

struct Turner::State {
    std::mutex m;
    std::condition_variable cv;
    const std::function<void()>* task = nullptr;
    std::exception_ptr taskError;
    bool taskDone = false;
    bool finished = false;
    // a turn reported a stop: a helper waiting on its own hears of it
    std::atomic<bool> stopAsked{false};
};

namespace {
// the turner whose helper this thread is
thread_local Turner::State* tTurnerHelper = nullptr;
} // namespace

Turner::Turner() : s_(std::make_unique<State>()) {}
Turner::~Turner() = default;

Turner::Helper::Helper(Turner& t) : t_(t)
{
    tTurnerHelper = t_.s_.get();
}

Turner::Helper::~Helper()
{
    tTurnerHelper = nullptr;
    std::lock_guard lock(t_.s_->m);
    t_.s_->finished = true;
    t_.s_->cv.notify_all();
}

void Turner::Serve()
{
    State& s = *s_;
    auto next = std::chrono::steady_clock::now() + kTurnEvery;
    std::unique_lock lock(s.m);
    for (;;) {
        s.cv.wait_until(lock, next, [&s] { return s.finished || s.task; });
        if (s.task) {
            const std::function<void()>* task = s.task;
            s.task = nullptr;
            // Unlocked while the task runs. The helper is blocked in InWindow meanwhile, so the
            // function behind the pointer stays alive.
            lock.unlock();
            std::exception_ptr error;
            try {
                (*task)();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            s.taskError = error;
            s.taskDone = true;
            s.cv.notify_all();
        }
        if (s.finished)
            return;
        // handed work coming without a pause still leaves a turn every 20 ms
        if (std::chrono::steady_clock::now() < next)
            continue;
        // Unlocked so that the helper can hand over work during the turn. A stop doesn't end
        // Serve: the flag stays set, and the job has to ask for it.
        lock.unlock();
        if (Turn())
            s.stopAsked = true;
        lock.lock();
        // Counted from the end of the turn, so a slow turn isn't followed at once by another.
        next = std::chrono::steady_clock::now() + kTurnEvery;
    }
}

void InWindow(const std::function<void()>& fn)
{
    Turner::State* s = tTurnerHelper;
    if (!s) {
        fn();
        return;
    }
    std::unique_lock lock(s->m);
    s->task = &fn;
    s->taskDone = false;
    s->cv.notify_all();
    s->cv.wait(lock, [s] { return s->taskDone; });
    // Taken out, so the next call starts without an old error.
    std::exception_ptr error = std::exchange(s->taskError, nullptr);
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
}

RunProgress StepsInWindow(RunProgress step)
{
    if (!step)
        return {};
    return [step = std::move(step)](int64_t done, int64_t total) {
        bool go = false;
        InWindow([&] { go = step(done, total); });
        return go;
    };
}

RunProgress StopAtTurns()
{
    return [](int64_t, int64_t) {
        // A helper only reads the flag; turning is left to the window's thread. True means go on,
        // also when no run holds a window.
        if (const Turner::State* t = tTurnerHelper)
            return !t->stopAsked;
        return !(CanTurn() && Turn());
    };
}

struct HelperJob::State {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
};

HelperJob::HelperJob(std::function<void()> job) : state_(std::make_shared<State>())
{
    std::thread([state = state_, job = std::move(job)] {
        // An exception here would end the program, as nothing catches it on this thread. The
        // thread's own share of state keeps it alive after the HelperJob is gone.
        job();
        std::lock_guard lock(state->m);
        state->done = true;
        state->cv.notify_all();
    }).detach();
}

bool HelperJob::WaitTurning()
{
    for (;;) {
        {
            // The wait comes first, so a finished job gives true even when a stop is already set.
            // The block frees the lock before the turn.
            std::unique_lock lock(state_->m);
            if (state_->cv.wait_for(lock, kTurnEvery, [this] { return state_->done; }))
                return true;
        }
        if (const Turner::State* t = tTurnerHelper) {
            if (t->stopAsked)
                return false;
        } else if (CanTurn() && Turn()) {
            return false;
        }
    }
}

} // namespace platform
