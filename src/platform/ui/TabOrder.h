#pragma once
// Tab runs through a window as one reads it: top to bottom, and left to
// right along a line; the controls of a frame or panel come together, where
// the frame stands. The windows place their controls by position, so the
// order comes from the positions, never from a list kept by hand.
#include <vector>

class QWidget;

namespace ui {

// The controls Tab can reach below `window` (hidden and disabled ones too),
// in that reading order. A read-only text box is none: it shows a result,
// which a click selects; Tab goes on from it to the control after its place.
std::vector<QWidget*> TabStopsByPosition(const QWidget* window);
// Moves the focus to the next (previous) shown and enabled control in that
// order, from the one that has it, round from the last to the first; the
// places are taken as they are now. False when the window has no control
// to go to.
// A window calls it for Tab and Shift+Tab (focusNextPrevChild).
bool FocusNextByPosition(QWidget* window, bool next);
// At each show: the first control gets the focus unless the window gave it
// to one, and a text box passes Tab on as every other control does.
void KeepTabOrder(QWidget* window);

} // namespace ui
