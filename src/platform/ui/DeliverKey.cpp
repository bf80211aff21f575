/*
 * Delivers key presses and click focus to widgets by hand, in the order Qt's own event handling
 * would.
 */
#include "platform/ui/DeliverKey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace ui {

namespace {

// The whole sequence must match, so a shortcut of several keys is not found by its first one.
QAction* deliverKeyShortcut(QWidget* window, const QKeySequence& seq)
{
    for (QAction* a : window->findChildren<QAction*>())
        if (a->isEnabled() && a->isVisible() && a->shortcuts().contains(seq))
            return a;
    return nullptr;
}

} // namespace

void DeliverKeyPress(QWidget* target, const QKeyEvent& press)
{
    // Events start out accepted; without ignore() every key would look claimed and no shortcut
    // would run.
    QKeyEvent over(QEvent::ShortcutOverride, press.key(), press.modifiers(), press.text(), press.isAutoRepeat());
    over.ignore();
    QApplication::sendEvent(target, &over);
    if (!over.isAccepted())
        if (QAction* a = deliverKeyShortcut(target->window(), QKeySequence(press.keyCombination()))) {
            a->trigger();
            return;
        }
    QKeyEvent copy(QEvent::KeyPress, press.key(), press.modifiers(), press.text(), press.isAutoRepeat());
    QApplication::sendEvent(target, &copy);
}

void GiveClickFocus(QWidget* pressed)
{
    for (QWidget* w = pressed; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            if (!w->hasFocus())
                w->setFocus(Qt::MouseFocusReason);
            return;
        }
        // Stops at the window, so the focus never passes to the window's parent.
        if (w->isWindow())
            return;
    }
}

} // namespace ui
