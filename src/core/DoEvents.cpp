#include "core/DoEvents.h"

namespace {
std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void DoEvents()
{
    if (hook())
        hook()();
}

void SetDoEventsHook(std::function<void()> h)
{
    hook() = std::move(h);
}
