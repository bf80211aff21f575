/*
 * Turns positions in twips into window geometry and corrects it against the screen's available
 * area. PlaceInChildArea sets the wanted geometry and hands over to KeepInWorkArea, which shrinks
 * and moves the window, or goes to FillWorkArea when its minimum size does not fit. Both measure
 * against ClientWorkArea, which has the frame margins already taken off, so client rectangles can
 * be compared with it directly.
 */
#include "platform/ui/ToolPlacement.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

QScreen* screenOfPlacement(const QWidget* form)
{
    QScreen* s = form ? form->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

// The frame around the client area: the window's own once shown, else the
// one of a window the window manager framed already.
QMargins frameOfPlacement(const QWidget* form)
{
    // frameGeometry() includes the frame and geometry() does not, so the gap at each edge is the
    // frame's thickness: frame top 100 and client top 130 give a top margin of 30.
    auto margins = [](const QWidget* w) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    if (form && form->isVisible())
        return margins(form);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != form && top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip &&
            top->windowType() != Qt::SplashScreen && top->frameGeometry() != top->geometry())
            return margins(top);
    return {};
}

} // namespace

QMargins FrameMargins(const QWidget* form)
{
    return frameOfPlacement(form);
}

void PlaceInChildArea(QWidget* form, int topTwips, int leftTwips, int heightTwips, int widthTwips)
{
    if (!form)
        return;
    const int w = Twips::ToPixels(widthTwips), h = Twips::ToPixels(heightTwips);
    int left = Twips::ToPixels(leftTwips);
    QScreen* screen = screenOfPlacement(form);
    // With no screen the width equals left + w, so the test below fails and the given left stays.
    const int workWidth = screen ? screen->availableGeometry().width() : w + left;
    if (workWidth < left + w) {
        QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
        const int ownerWidth = owner ? owner->width() : workWidth;
        const int ownerLeft = owner ? owner->x() : 0;
        // Work width 1000, left 600 and w 500 do not fit; an owner at x 100, 800 wide, gives 100 +
        // (800 - 500) / 2 = 250.
        left = ownerLeft + (ownerWidth - w) / 2;
    }
    form->setGeometry(left, Twips::ToPixels(topTwips), w, h);
    KeepInWorkArea(form);
}

QRect ClientWorkArea(const QWidget* form)
{
    QScreen* s = screenOfPlacement(form);
    if (!s)
        return form ? form->geometry() : QRect();
    return s->availableGeometry().marginsRemoved(frameOfPlacement(form));
}

void FillWorkArea(QWidget* form)
{
    if (!form)
        return;
    form->setGeometry(ClientWorkArea(form));
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

void KeepInWorkArea(QWidget* form)
{
    if (!form || form->isMaximized() || form->isFullScreen())
        return;
    const QRect area = ClientWorkArea(form);
    if (area.isEmpty())
        return;
    const QSize min = form->minimumSize();
    // Qt does not size a window below its minimum, so shrinking could not help here.
    if (min.width() > area.width() || min.height() > area.height()) {
        FillWorkArea(form);
        return;
    }
    QRect g = form->geometry();
    // Shrunk before it is moved, so that the move works with the final size.
    g.setSize(g.size().boundedTo(area.size()));
    g = MovedInto(g, area);
    if (g != form->geometry())
        form->setGeometry(g);
}

QRect MovedInto(QRect r, const QRect& area)
{
    // Left and top are corrected last and so win when r is larger than the area: with an area from
    // 0 to 99 and r at 50, 120 wide, the right edge moves to 99, left becomes -20, then 0.
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

} // namespace ui
