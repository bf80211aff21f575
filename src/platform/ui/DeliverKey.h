#pragma once
// A key press as the window system delivers it to the focused widget.
class QKeyEvent;
class QWidget;

namespace ui {

// The widget may claim the key first (shortcut override); else an enabled,
// visible action of its window with the key as its shortcut takes it; else
// the widget gets the press. The release is the caller's.
void DeliverKeyPress(QWidget* target, const QKeyEvent& press);

// The focus a mouse press gives, as the window system's own: to the first
// enabled control from the one pressed up to its window that takes the
// focus by a click.
void GiveClickFocus(QWidget* pressed);

} // namespace ui
