#pragma once
// Locking a window's controls around a long run.
class QWidget;

namespace modDateiOperationen {

// Sets the enabled state of every control of `window` (its direct children;
// a disabled frame disables what it holds). The mouse pointer is the run
// scope's: neither locking nor unlocking touches it.
void EnableControls(QWidget* window, bool enabled);

} // namespace modDateiOperationen
