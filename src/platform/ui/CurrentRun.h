#pragma once
// A window's way to its run in progress: for the life of a CurrentRun the
// window's member `slot` points at the run's scope, so the handlers and
// helpers a run calls reach its progress and stop (null outside a run).
// The slot gets back what it held before, also after an early return or an
// exception, so a run inside another one leaves the outer one in place.
#include "platform/ui/RunScope.h"

namespace ui {

class CurrentRun {
public:
    CurrentRun(RunScope*& slot, RunScope& run) : slot_(slot), before_(slot) { slot_ = &run; }
    ~CurrentRun() { slot_ = before_; }
    CurrentRun(const CurrentRun&) = delete;
    CurrentRun& operator=(const CurrentRun&) = delete;

private:
    RunScope*& slot_;
    RunScope* before_;
};

} // namespace ui
