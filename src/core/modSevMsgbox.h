#pragma once
// Every message, warning, question and error box of the program.
#include <string>

namespace modSevMsgbox {

// Flag words and results of the message box.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7,
};

struct MsgBoxExtras {
    std::string checkCaption;  // "" = no check box
    int closeAfter = 0;        // seconds; 0 = stays until answered
    bool* checked = nullptr;   // receives the check box's state
};

// Shows the box (playing the sound of its icon class) and returns the button.
int ShowMsgBox(const std::string& prompt, int buttons, const std::string& title, const MsgBoxExtras& extras = {});

} // namespace modSevMsgbox
