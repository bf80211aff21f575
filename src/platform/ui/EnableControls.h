#pragma once
// Locking every control of a window around a long run.
class QWidget;

namespace modDateiOperationen {

// Sets the enabled state of every control of window; unlocking also ends
// the hourglass. Controls without an enabled state are skipped.
void EnableControls(QWidget* window, bool enabled);

} // namespace modDateiOperationen
