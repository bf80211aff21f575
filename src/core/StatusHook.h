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

// The hourglass for as long as a step takes, taken back however the step
// ends, and only the one it showed. Set(false) gives the normal pointer back
// in between (a message box), Set(true) shows it again.
class Hourglass {
public:
    explicit Hourglass(bool on = true) { Set(on); }
    ~Hourglass() { Set(false); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
    void Set(bool on)
    {
        if (on != on_)
            ShowHourglass(on);
        on_ = on;
    }

private:
    bool on_ = false;
};

} // namespace StatusHook
