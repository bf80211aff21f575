// The printout of a macro report.
#include "filters/modMakroEditor.h"

#include "core/StatusHook.h"
#include "core/modDruckerKontext.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/sound.h"

namespace modMakroEditor {

// ok carries the first failure through the job: later print steps are skipped once it is false,
// and KillDoc is then called. A cancelled dialog and a failed print both beep and return false.
bool DruckeReport(const std::string& report)
{
    namespace pp = platform::printer;
    constexpr int kRand = 1440;
    const std::string r = modDruckerKontext::ShowDruckerDialog(1);
    if (platform::ToUpperAscii(r) == modDruckerKontext::kAbbruch) {
        platform::sound::Beep();
        return false;
    }
    StatusHook::Hourglass sanduhr;
    auto device = pp::Open();
    bool ok = device != nullptr;
    if (ok) {
        pp::Printer printer(*device);
        ok = printer.SetPaper(pp::kPaperA4, pp::kPortrait) && printer.SetFont("Courier New", 11) &&
             device->SetBold(true);
        printer.CurrentX = kRand;
        printer.CurrentY = kRand;
        ok = ok && printer.Print("");
        size_t start = 0;
        while (ok) {
            const size_t end = report.find("\r\n", start);
            // CurrentX is set anew for each line, while the step down the page is left to Print.
            // The text after the last CR LF is printed before the loop ends, so an empty report
            // still prints one line.
            printer.CurrentX = kRand;
            ok = printer.Print(report.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
        printer.CurrentX = 1120;
        printer.CurrentY = 16000;
        ok = ok && printer.Print(modDruckerKontext::Fusszeile(70)) && printer.EndDoc();
        if (!ok)
            printer.KillDoc();
    }
    if (!ok)
        platform::sound::Beep();
    return ok;
}

} // namespace modMakroEditor
