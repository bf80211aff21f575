#include "platform/Printer.h"

#include "platform/Modal.h"

namespace platform::printer {

namespace {
DialogHandler& dialogHandler()
{
    static DialogHandler h;
    return h;
}
DeviceFactory& deviceFactory()
{
    static DeviceFactory f;
    return f;
}
} // namespace

Settings& Current()
{
    static Settings s;
    return s;
}

void SetDialogHandler(DialogHandler handler)
{
    dialogHandler() = std::move(handler);
}

DialogReply ShowDialog(const DialogRequest& request)
{
    namespace pm = platform::modal;
    if (pm::TestResponder::Active()) {
        DialogReply r;
        auto a = pm::TestResponder::Take("printer", request.title,
                                         std::to_string(request.fromPage) + "," + std::to_string(request.toPage));
        if (!a) {
            r.kind = DialogReply::Failed;
            r.error = "unanswered";
            return r;
        }
        const size_t sp = a->find(' ');
        const std::string verb = a->substr(0, sp);
        const std::string rest = sp == std::string::npos ? std::string() : a->substr(sp + 1);
        if (verb == "cancel") {
            r.kind = DialogReply::Cancelled;
        } else if (verb == "printer" && !rest.empty()) {
            r.kind = DialogReply::Chosen;
            r.chosen = Current();
            r.chosen.deviceName = "PDF";
            r.chosen.outputFile = rest;
            r.fromPage = request.fromPage;
            r.toPage = request.toPage;
        } else {
            r.kind = DialogReply::Failed;
            r.error = "no printer answer: " + *a;
        }
        return r;
    }
    if (!dialogHandler()) {
        DialogReply r;
        r.error = "no printer dialog";
        return r;
    }
    return dialogHandler()(request, Current());
}

void SetDeviceFactory(DeviceFactory factory)
{
    deviceFactory() = std::move(factory);
}

std::unique_ptr<Device> Open()
{
    if (!deviceFactory())
        return nullptr;
    return deviceFactory()(Current());
}

bool Printer::SetFont(const std::string& family, double points)
{
    lineHeight_ = PointsToTwips(points);
    return device_.SetFont(family, points);
}

bool Printer::Print(const std::string& text)
{
    const bool ok = device_.Text(CurrentX, CurrentY, text);
    CurrentX = 0;
    CurrentY += lineHeight_;
    return ok;
}

bool Printer::NewPage()
{
    CurrentX = 0;
    CurrentY = 0;
    return device_.NewPage();
}

} // namespace platform::printer
