#pragma once
// Qt-free modules report progress to the main window's status bar and switch
// the hourglass pointer through these hooks; the main window installs them.
// Without a hook the calls do nothing (tests, benchmarks).
#include <functional>
#include <string>

namespace StatusHook {

// Panel numbers of the main window's status bar (from 1): 4 carries the
// progress and result texts of long operations.
void SetPanelTextHook(std::function<void(int panel, const std::string& text)> hook);
void ShowPanelText(int panel, const std::string& text);

void SetHourglassHook(std::function<void(bool busy)> hook);
// Calls pair up: a false without an open true does nothing.
void ShowHourglass(bool busy);

} // namespace StatusHook
