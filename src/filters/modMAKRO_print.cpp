// The plain-text printout of reports with a title and a footer line.
#include "filters/modMAKRO.h"

#include "core/StatusHook.h"
#include "core/VbRuntime.h"
#include "core/modDruckerKontext.h"
#include "platform/Paths.h"
#include "platform/Printer.h"

namespace modMAKRO {

namespace {

constexpr int kLeft = 1120;
constexpr int kTitleY = 550;
constexpr int kBodyY = 1100;
constexpr int kFooterY = 16000;

// The views point into `text`, which must outlive them. Empty lines are kept: "a", two CR LF and
// "b" give three lines, and an empty text gives one empty line.
std::vector<std::string_view> splitCrLf(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

// Only spaces are cut, so line ends at the end of the text still count as lines.
std::string_view rtrimBlanks(std::string_view s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

} // namespace

bool PrintText(platform::StatusPanels* statusBar1, const std::string& text, const std::string& title)
{
    namespace pp = platform::printer;
    const std::string r = modDruckerKontext::ShowDruckerDialog(1);
    if (platform::ToUpperAscii(r) == modDruckerKontext::kAbbruch) {
        modDruckerKontext::AusdruckAbgebrochen(statusBar1);
        return false;
    }
    // The blank check follows the dialog, so the user has already chosen a printer when a blank
    // text ends the call.
    const std::string_view body = rtrimBlanks(text);
    if (body.empty())
        return false;
    StatusHook::Hourglass sanduhr;
    auto device = pp::Open();
    bool ok = device != nullptr;
    if (ok) {
        pp::Printer printer(*device);
        // From here on `ok` carries the first failure forward: later printing is skipped and the
        // job ends in KillDoc.
        ok = printer.SetPaper(pp::kPaperA4, pp::kPortrait) && printer.SetFont("Courier New", 10);
        printer.CurrentX = kLeft;
        printer.CurrentY = kTitleY;
        ok = ok && printer.Print(title);
        printer.CurrentY = kBodyY;
        for (std::string_view line : splitCrLf(body)) {
            if (!ok)
                break;
            // lines never run into the footer line or off the sheet
            if (printer.CurrentY + printer.LineHeight() > kFooterY) {
                ok = printer.NewPage();
                printer.CurrentY = kBodyY;
            }
            printer.CurrentX = kLeft;
            ok = ok && printer.Print(std::string(line));
        }
        if (ok) {
            printer.CurrentX = kLeft;
            printer.CurrentY = kFooterY;
            // EndDoc is reached only once the footer has been printed.
            ok = printer.Print(modDruckerKontext::Fusszeile(78)) && printer.EndDoc();
        } else {
            printer.KillDoc();
        }
    }
    return ok;
}

} // namespace modMAKRO
