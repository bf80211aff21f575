#include "core/StatusHook.h"

#include "platform/Turning.h"

namespace StatusHook {

namespace {
std::function<void(int, const std::string&)>& panelHook()
{
    static std::function<void(int, const std::string&)> h;
    return h;
}
std::function<void(bool)>& hourglassHook()
{
    static std::function<void(bool)> h;
    return h;
}
// Hourglasses shown and not yet taken back: a module that takes one back
// without having shown it must not take away someone else's.
int& hourglassDepth()
{
    static int depth = 0;
    return depth;
}
} // namespace

void SetPanelTextHook(std::function<void(int, const std::string&)> hook)
{
    panelHook() = std::move(hook);
}

void ShowPanelText(int panel, const std::string& text)
{
    // a module on a helper thread shows its panels through the window's thread
    if (panelHook())
        platform::InWindow([&] { panelHook()(panel, text); });
}

void SetHourglassHook(std::function<void(bool)> hook)
{
    hourglassHook() = std::move(hook);
}

void ShowHourglass(bool busy)
{
    platform::InWindow([busy] {
        if (busy)
            ++hourglassDepth();
        else if (hourglassDepth() == 0)
            return;
        else
            --hourglassDepth();
        if (hourglassHook())
            hourglassHook()(busy);
    });
}

} // namespace StatusHook
