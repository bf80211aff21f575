#include "core/StatusHook.h"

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
} // namespace

void SetPanelTextHook(std::function<void(int, const std::string&)> hook)
{
    panelHook() = std::move(hook);
}

void ShowPanelText(int panel, const std::string& text)
{
    if (panelHook())
        panelHook()(panel, text);
}

void SetHourglassHook(std::function<void(bool)> hook)
{
    hourglassHook() = std::move(hook);
}

void ShowHourglass(bool busy)
{
    if (hourglassHook())
        hourglassHook()(busy);
}

} // namespace StatusHook
