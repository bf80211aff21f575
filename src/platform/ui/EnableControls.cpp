/*
 * Enables or disables a window's direct child widgets together, passing over children that are
 * windows themselves.
 */
#include "platform/ui/EnableControls.h"

#include <QWidget>

namespace modDateiOperationen {

void EnableControls(QWidget* window, bool enabled)
{
    if (!window)
        return;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            w->setEnabled(enabled);
}

} // namespace modDateiOperationen
