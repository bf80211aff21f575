#pragma once
// Drives a grid's header with the mouse as a user does.
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace testenv {

// Drags the right border of column `logical` (0-based) by dx pixels.
inline void DragColumnBorder(QHeaderView* h, int logical, int dx)
{
    QWidget* vp = h->viewport();
    const int y = h->height() / 2;
    const QPointF from(h->sectionViewportPosition(logical) + h->sectionSize(logical) - 1, y);
    const QPointF to = from + QPointF(dx, 0);
    auto send = [&](QEvent::Type t, QPointF p, Qt::MouseButtons buttons) {
        if (t == QEvent::MouseMove) {
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        } else {
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        }
    };
    send(QEvent::MouseMove, from, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Clicks the middle of column `logical`'s header (0-based) with `button`.
inline void ClickHeaderSection(QHeaderView* h, int logical, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* vp = h->viewport();
    const QPointF at(h->sectionViewportPosition(logical) + h->sectionSize(logical) / 2, h->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
}

} // namespace testenv
