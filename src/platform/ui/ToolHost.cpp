#include "platform/ui/ToolHost.h"

#include "platform/Modal.h"
#include "platform/ui/Form.h"
#include "platform/ui/TestScript.h"

#include <QApplication>
#include <QTimer>

namespace ui {

namespace {
ToolHost::Hooks& hooks()
{
    static ToolHost::Hooks h;
    return h;
}
} // namespace

void ToolHost::SetHooks(Hooks h)
{
    hooks() = std::move(h);
}

int ToolHost::showModal(Form& form)
{
    form.EnsureLoaded(); // a tool's load runs while the list's file is still open
    // only the first tool window over the main window deactivates it, and only
    // the last one to close activates it again
    static int depth = 0;
    if (depth++ == 0 && hooks().deactivate)
        hooks().deactivate();
    if (!form.parentWidget() && hooks().owner)
        form.setParent(hooks().owner, form.windowFlags() | Qt::Dialog);
    form.setWindowModality(Qt::ApplicationModal);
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
            if (pm::TestResponder::Take("window", name, form.windowTitle().toStdString()))
                form.close();
        });
    }
    int r = form.exec();
    if (--depth == 0 && hooks().activate)
        hooks().activate();
    return r;
}

} // namespace ui
