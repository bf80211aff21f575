#pragma once
// Who holds the X clipboard or selection, asked before Qt is: Qt's own
// request waits seconds for a program that holds it and does not answer
// (one that hangs, or is stopped), with the window frozen meanwhile.

namespace ui {

enum class SelectionOwner {
    Answers,  // a program holds it and answered, or the program itself does
    None,     // no program holds it: nothing copied, or the program that copied has quit
    Silent,   // a program holds it and gave no answer in time
    Unknown,  // not on an X display, or Xlib is missing: Qt is asked as it is
};

// Asks the X server who holds the clipboard (or the selection, with
// `selection`) and that program for its formats, waiting at most `waitMs`.
SelectionOwner AskSelectionOwner(bool selection, int waitMs = 150);

} // namespace ui
