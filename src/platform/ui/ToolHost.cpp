#include "platform/ui/ToolHost.h"

#include "platform/Modal.h"
#include "platform/ui/Form.h"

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
    if (hooks().deactivate)
        hooks().deactivate();
    form.setWindowModality(Qt::ApplicationModal);
    // a test that queued "window <name> close" closes this window as its own
    // close button would
    if (platform::modal::TestResponder::Active()) {
        QTimer::singleShot(0, &form, [&form] {
            auto a = platform::modal::TestResponder::Take("window", form.objectName().toStdString(),
                                                          form.windowTitle().toStdString());
            if (a)
                form.close();
        });
    }
    int r = form.exec();
    if (hooks().activate)
        hooks().activate();
    return r;
}

} // namespace ui
