/*
 * Runs the printer dialog, opens the output device and reports printing errors, using hooks that
 * are installed by setters and held once for the whole process. ShowDialog returns the chosen
 * settings in its reply and does not itself copy them into Current(), yet Open hands Current() to
 * the factory, so a caller has to store them in between. Printer keeps the text position and line
 * height for its device.
 */
#include "platform/Printer.h"

#include "platform/ErrorText.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"

#include <utility>

namespace platform::printer {

namespace {
DialogHandler& dialogHandler()
{
    static DialogHandler h;
    return h;
}
CancelNotice& printerCancelNotice()
{
    static CancelNotice n;
    return n;
}
DeviceFactory& deviceFactory()
{
    static DeviceFactory f;
    return f;
}
bool gTold = false;

// The dialog's answer: a queued test answer, else the installed dialog.
DialogReply askPrinterDialog(const DialogRequest& request)
{
    namespace pm = platform::modal;
    if (pm::TestResponder::Active()) {
        DialogReply r;
        // the answer names the PDF file the printout goes into
        auto a = pm::TestResponder::Take("printer", request.title,
                                         std::to_string(request.fromPage) + "," + std::to_string(request.toPage),
                                         [](const pm::Answer& a) -> std::string {
                                             return a.arg.empty() ? "a PDF file expected" : std::string();
                                         });
        // An unanswered dialog counts as Failed rather than Cancelled, so ShowDialog does not run
        // the cancel notice.
        if (!a) {
            r.kind = DialogReply::Failed;
            r.error = "unanswered";
            return r;
        }
        if (a->verb == "cancel") {
            r.kind = DialogReply::Cancelled;
        } else {
            r.kind = DialogReply::Chosen;
            r.chosen = Current();
            r.chosen.deviceName = "PDF";
            r.chosen.outputFile = a->arg;
            r.fromPage = request.fromPage;
            r.toPage = request.toPage;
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

void SetCancelNotice(CancelNotice notice)
{
    printerCancelNotice() = std::move(notice);
}

DialogReply ShowDialog(const DialogRequest& request)
{
    DialogReply r = askPrinterDialog(request);
    if (r.kind == DialogReply::Cancelled && printerCancelNotice())
        printerCancelNotice()();
    return r;
}

// Hands back the previous factory so that the caller can put it in place again.
DeviceFactory SetDeviceFactory(DeviceFactory factory)
{
    return std::exchange(deviceFactory(), std::move(factory));
}

// The told flag is cleared even when no factory is installed, a case that gives null, so Told()
// does not carry over from an earlier job.
std::unique_ptr<Device> Open()
{
    JobStarts();
    if (!deviceFactory())
        return nullptr;
    return deviceFactory()(Current());
}

void ReportFile(const std::string& path, int err, const std::string& detail)
{
    // Set before the box opens, so Told() is already true while it shows. detail appears only when
    // err is 0.
    gTold = true;
    platform::modal::MessageRequest box;
    box.prompt = err != 0 ? ErrorText(path, err) : ToUtf8(path) + "\r\n" + detail;
    box.buttons = 16;   // OK, critical icon
    box.title = "Drucken";
    platform::modal::ShowMessage(box);
}

void JobStarts()
{
    gTold = false;
}

bool Told()
{
    return gTold;
}

bool Printer::SetFont(const std::string& family, double points)
{
    lineHeight_ = PointsToTwips(points);
    return device_.SetFont(family, points);
}

// The position moves to the start of the next line even when the device fails; the step comes from
// the last SetFont.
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
