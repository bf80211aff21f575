#pragma once
// Every message, warning, question and error box of the program.
#include <string>
#include <vector>

namespace modSevMsgbox {

// Flag words and results of the message box.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7,
};

// Caption of the check box of the questions a user may silence.
inline constexpr const char* kNichtErneutNachfragen = "Bitte zukünftig nicht erneut nachfragen";

struct MsgBoxExtras {
    std::string checkCaption;  // "" = no check box
    int closeAfter = 0;        // seconds; 0 = stays until answered
    bool* checked = nullptr;   // receives the check box's state
    // captions in the places of the set's buttons (Yes, No, Cancel, ...);
    // the result keeps the standard codes
    std::vector<std::string> buttonCaptions{};
};

// The program's message box: restores the normal pointer, lets pending events
// run, plays the sound of the icon class (only for flags that are exactly an
// icon plus a plain button set; anything else beeps) and shows the box of the
// message-box component. Returns the button (1-7).
int ShowMsgBox(const std::string& prompt, int buttons, const std::string& title, const MsgBoxExtras& extras = {});

// The message-box component called directly, as the "don't ask again"
// questions do: no pointer change, no sound.
int ShowComponentMsgBox(const std::string& prompt, int buttons, const std::string& title,
                        const MsgBoxExtras& extras = {});

// The standard system message box (the few places that bypass ShowMsgBox);
// it sounds as the system does for its icon.
int MsgBox(const std::string& prompt, int buttons, const std::string& title);

// Plays entry `index` (0..15) of the program's sound table; others do nothing.
void PlaySystemSound(int index);

// The input box: the typed text, "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title, const std::string& def = {});

} // namespace modSevMsgbox
