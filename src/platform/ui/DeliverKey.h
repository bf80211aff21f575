#pragma once
// A key press as the window system delivers it to the focused widget.
class QKeyEvent;
class QWidget;

namespace ui {

// The widget may claim the key first (shortcut override); else an enabled,
// visible action of its window with the key as its shortcut takes it; else
// the widget gets the press. The release is the caller's.
void DeliverKeyPress(QWidget* target, const QKeyEvent& press);

} // namespace ui
