#pragma once
// Locking a window's controls around a long run.
class QWidget;

namespace modDateiOperationen {

// Sets the enabled state of every control of `window` (its direct children;
// a disabled frame disables what it holds). Enabling also puts the mouse
// pointer back from the hourglass to the default; locking leaves it.
void EnableControls(QWidget* window, bool enabled);

} // namespace modDateiOperationen
