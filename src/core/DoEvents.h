#pragma once
// Long runs yield to the event loop through DoEvents(); the Qt application
// installs the hook, so Qt-free modules can yield too.
#include <functional>

void DoEvents();
void SetDoEventsHook(std::function<void()> hook);

// Thrown by DoEvents() after a step at which `stopped` (of the innermost
// StopAtSteps) answered true: a module's pass ends at that very step, and
// whoever runs it undoes what it did (a document's pass puts the list back).
struct StoppedAtStep {};
class StopAtSteps {
public:
    explicit StopAtSteps(std::function<bool()> stopped);
    ~StopAtSteps();
    StopAtSteps(const StopAtSteps&) = delete;
    StopAtSteps& operator=(const StopAtSteps&) = delete;

private:
    std::function<bool()> before_;
};
