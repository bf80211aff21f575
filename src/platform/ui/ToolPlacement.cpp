#include "platform/ui/ToolPlacement.h"

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void PlaceInChildArea(QWidget* form, int topTwips, int leftTwips, int heightTwips, int widthTwips)
{
    if (!form)
        return;
    const int w = Twips::ToPixels(widthTwips), h = Twips::ToPixels(heightTwips);
    int left = Twips::ToPixels(leftTwips);
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const int workWidth = screen ? screen->availableGeometry().width() : w + left;
    if (workWidth < left + w) {
        QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
        const int ownerWidth = owner ? owner->width() : workWidth;
        const int ownerLeft = owner ? owner->x() : 0;
        left = ownerLeft + (ownerWidth - w) / 2;
    }
    form->setGeometry(left, Twips::ToPixels(topTwips), w, h);
}

} // namespace ui
