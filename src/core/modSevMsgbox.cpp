/*
 * Shows modal message and input boxes, with a sound where the variant calls for one. ShowMsgBox,
 * ShowComponentMsgBox and MsgBox differ in their sound and in whether the pointer is reset, then
 * meet in show, which fills the request and returns the button. InputBox goes to the platform
 * layer directly.
 */
#include "core/modSevMsgbox.h"

#include "core/DoEvents.h"
#include "platform/Modal.h"
#include "platform/sound.h"

namespace modSevMsgbox {

namespace {

int show(const std::string& prompt, int buttons, const std::string& title, const MsgBoxExtras& extras,
         bool resetPointer)
{
    platform::modal::MessageRequest req;
    req.prompt = prompt;
    req.buttons = buttons;
    req.title = title;
    req.checkCaption = extras.checkCaption;
    req.closeAfter = extras.closeAfter;
    req.buttonCaptions = extras.buttonCaptions;
    req.resetPointer = resetPointer;
    auto reply = platform::modal::ShowMessage(req);
    // Written only after the box has closed, so the caller's bool must live until then; null means
    // the state is not wanted.
    if (extras.checked)
        *extras.checked = reply.checked;
    return reply.result;
}

} // namespace

void PlaySystemSound(int index)
{
    static const char* const aliases[16] = {
        "SystemQuestion", "SystemExclamation", "SystemHand", "Maximize", "MenuCommand", "MenuPopUp",
        "Minimize", "MailBeep", "Open", "Close", "AppGPFault", "SystemAsterix",
        "RestoreUp", "RestoreDown", "SystemExit", "SystemStart"};
    if (index < 0 || index > 15)
        return;
    platform::sound::PlayAlias(aliases[index]);
}

int ShowMsgBox(const std::string& prompt, int buttons, const std::string& title, const MsgBoxExtras& extras)
{
    // Pending events may run other handlers, so program state can have changed by the time the box
    // appears.
    DoEvents();
    // The sound follows the whole flag word: a default-button or modality
    // flag, or no icon, leaves only the beep.
    if (buttons >= 64 && buttons <= 69)
        PlaySystemSound(1);
    else if (buttons >= 48 && buttons <= 53)
        PlaySystemSound(2);
    else if (buttons >= 32 && buttons <= 37)
        PlaySystemSound(0);
    else if (buttons >= 16 && buttons <= 21)
        PlaySystemSound(2);
    else
        platform::sound::Beep();
    // For example, vbQuestion + vbYesNo is 36 and plays entry 0, while adding vbDefaultButton2
    // makes 292, which is outside all four ranges and beeps.
    return show(prompt, buttons, title, extras, true);
}

int ShowComponentMsgBox(const std::string& prompt, int buttons, const std::string& title, const MsgBoxExtras& extras)
{
    return show(prompt, buttons, title, extras, false);
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title)
{
    // The mask keeps only the icon bits, so button set and default button do not matter here: 292
    // & 0x70 is 32, still a question.
    switch (buttons & 0x70) {
    case vbCritical: platform::sound::PlayAlias("SystemHand"); break;
    case vbQuestion: platform::sound::PlayAlias("SystemQuestion"); break;
    case vbExclamation: platform::sound::PlayAlias("SystemExclamation"); break;
    case vbInformation: platform::sound::PlayAlias("SystemAsterisk"); break;
    default: platform::sound::PlayAlias("SystemDefault"); break;
    }
    return show(prompt, buttons, title, {}, false);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& def)
{
    // Cancelling and confirming an empty field both give "", so callers cannot tell them apart.
    return platform::modal::InputBox(prompt, title, def).value_or(std::string());
}

} // namespace modSevMsgbox
