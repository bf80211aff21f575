#pragma once
// Long runs yield to the event loop through DoEvents(); the Qt application
// installs the hook, so Qt-free modules can yield too.
#include <functional>

void DoEvents();
void SetDoEventsHook(std::function<void()> hook);
