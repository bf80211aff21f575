#pragma once
// Shows a tool window modal, owned by the main window, and does what the main
// window must do around it: release the open list's file before, rebind the
// grid to the (possibly rewritten) list after. A tool window gets
// Form_Activate once shown and again when a window it opened closes, and
// Form_Deactivate when another tool window opens over it.
#include <functional>

class QWidget;

namespace ui {

class Form;

class ToolHost {
public:
    struct Hooks {
        std::function<void()> deactivate; // before the tool window shows
        std::function<void()> activate;   // after it has closed
        QWidget* owner = nullptr;         // the main window owns every tool window
    };
    static void SetHooks(Hooks h);
    // Runs the form's load, then shows it modal; returns the dialog result.
    static int showModal(Form& form);
};

} // namespace ui
