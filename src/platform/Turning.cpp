#include "platform/Turning.h"

#include <condition_variable>
#include <mutex>
#include <thread>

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

struct HelperJob::State {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
};

HelperJob::HelperJob(std::function<void()> job) : state_(std::make_shared<State>())
{
    std::thread([state = state_, job = std::move(job)] {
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
            std::unique_lock lock(state_->m);
            if (state_->cv.wait_for(lock, kTurnEvery, [this] { return state_->done; }))
                return true;
        }
        if (CanTurn() && Turn())
            return false;
    }
}

} // namespace platform
