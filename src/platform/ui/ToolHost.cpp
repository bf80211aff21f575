#include "platform/ui/ToolHost.h"

#include "platform/Modal.h"
#include "platform/ui/Form.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace ui {

namespace {
ToolHost::Hooks& hooks()
{
    static ToolHost::Hooks h;
    return h;
}

// The tool windows shown, the top one last. The main window lies below them
// all: only the first tool window over it deactivates it, and only the last
// one to close activates it again.
std::vector<QPointer<Form>>& shown()
{
    static std::vector<QPointer<Form>> s;
    return s;
}

// Whatever happens inside a tool window, an exception included, the window
// below it is active again when it ends.
class ShownGuard {
public:
    explicit ShownGuard(Form& form)
    {
        auto& s = shown();
        if (s.empty()) {
            if (hooks().deactivate)
                hooks().deactivate();
        } else if (Form* below = s.back()) {
            below->Form_Deactivate();
        }
        s.push_back(&form);
    }
    ~ShownGuard()
    {
        auto& s = shown();
        s.pop_back();
        try {
            if (s.empty()) {
                if (hooks().activate)
                    hooks().activate();
            } else if (Form* below = s.back()) {
                below->Form_Activate();
            }
        } catch (...) {
            // activation ignores its errors; a destructor must not throw
        }
    }
    ShownGuard(const ShownGuard&) = delete;
    ShownGuard& operator=(const ShownGuard&) = delete;
};
} // namespace

void ToolHost::SetHooks(Hooks h)
{
    hooks() = std::move(h);
}

int ToolHost::showModal(Form& form)
{
    {
        // a window that computes as it opens shows that it is busy
        WaitCursor wait;
        form.EnsureLoaded(); // a tool's load runs while the list's file is still open
    }
    ShownGuard guard(form);
    if (!form.parentWidget() && hooks().owner)
        form.setParent(hooks().owner, form.windowFlags() | Qt::Dialog);
    form.setWindowModality(Qt::ApplicationModal);
    // once shown, the window is the active one
    QTimer::singleShot(0, &form, [&form] {
        WaitCursor wait;
        form.Form_Activate();
    });
    // a test that queued "window <name> close" closes this window as its own
    // close button would
    // (while a test script runs, only when that answer is next: the script
    // drives the window otherwise)
    namespace pm = platform::modal;
    const std::string name = form.objectName().toStdString();
    bool scripted = TestScript::Running();
    if (pm::TestResponder::Active()) {
        QTimer::singleShot(0, &form, [&form, name, scripted] {
            auto next = pm::TestResponder::Peek();
            if (scripted && !(next && next->rfind("window " + name + " ", 0) == 0))
                return;
            auto a = pm::TestResponder::Take("window", name, form.windowTitle().toStdString(),
                                             [&name](const pm::Answer& a) -> std::string {
                                                 if (a.arg == name + " close")
                                                     return {};
                                                 return "window " + name + " close";
                                             });
            // a wrong answer fails the test; the window goes all the same, so
            // the test ends instead of waiting for ever (with none queued the
            // test drives the window itself)
            if (!a) {
                if (next && !scripted)
                    form.CloseAsAsked();
                return;
            }
            // a window whose busy run refuses the close would keep the test
            // waiting until a timeout
            if (!form.CloseAsAsked())
                pm::TestResponder::Refuse("window", name,
                                          "window " + name + " close: the window is busy with a run");
        });
    }
    return form.exec();
}

} // namespace ui
