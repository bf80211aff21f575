#include "platform/ui/EnableControls.h"

#include <QApplication>
#include <QWidget>

namespace modDateiOperationen {

void EnableControls(QWidget* window, bool enabled)
{
    if (!window)
        return;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // a control inside a locked frame is locked with it, and unlocks with it
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        w->setEnabled(enabled);
    }
    if (enabled)
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

} // namespace modDateiOperationen
