#include "core/modSevMsgbox.h"

#include "platform/Modal.h"

namespace modSevMsgbox {

int ShowMsgBox(const std::string& prompt, int buttons, const std::string& title, const MsgBoxExtras& extras)
{
    platform::modal::MessageRequest req;
    req.prompt = prompt;
    req.buttons = buttons;
    req.title = title;
    req.checkCaption = extras.checkCaption;
    req.closeAfter = extras.closeAfter;
    auto reply = platform::modal::ShowMessage(req);
    if (extras.checked)
        *extras.checked = reply.checked;
    return reply.result;
}

} // namespace modSevMsgbox
