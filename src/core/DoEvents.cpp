#include "core/DoEvents.h"

#include "platform/Turning.h"

#include <utility>

namespace {
std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}
std::function<bool()>& stopAt()
{
    static std::function<bool()> s;
    return s;
}
} // namespace

void DoEvents()
{
    if (!hook() && !stopAt())
        return;
    // a step of a module on a helper thread is taken on the window's thread,
    // and its stop comes back from there
    platform::InWindow([] {
        if (hook())
            hook()();
        if (stopAt() && stopAt()())
            throw StoppedAtStep{};
    });
}

void SetDoEventsHook(std::function<void()> h)
{
    hook() = std::move(h);
}

StopAtSteps::StopAtSteps(std::function<bool()> stopped) : before_(std::exchange(stopAt(), std::move(stopped))) {}

StopAtSteps::~StopAtSteps()
{
    stopAt() = std::move(before_);
}
