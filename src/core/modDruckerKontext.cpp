/*
 * Takes a text printout from the printer dialog to the last footer. PrintTextPages has
 * ShowDruckerDialog store the user's choice, runs printPages once against a page counter to learn
 * the total, then again on the opened device. Both runs ask the same break rule, which must answer
 * alike each time or the total in the headers will not match. A failed open or print run ends in
 * the notice of AusdruckAbgebrochen.
 */
#include "core/modDruckerKontext.h"

#include "core/Globals.h"
#include "core/StatusHook.h"
#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/sound.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace modDruckerKontext {

using platform::ToUpperAscii;
namespace pp = platform::printer;

std::string ShowDruckerDialog(int pageCount)
{
    pp::Settings& current = pp::Current();
    // Cleared before the dialog opens, so it stays false after a cancel too; the copying below
    // leaves this field out.
    current.followsDefault = false;
    pp::DialogRequest req;
    req.minPage = 1;
    req.maxPage = pageCount;
    req.fromPage = 1;
    req.toPage = pageCount;
    const pp::DialogReply reply = pp::ShowDialog(req);
    switch (reply.kind) {
    case pp::DialogReply::Cancelled:   // the dialog's window side has told the user
    case pp::DialogReply::Failed:
        return kAbbruch;
    case pp::DialogReply::NoChoice:
        return {};
    case pp::DialogReply::Chosen:
        break;
    }
    // the choice is the program's printer from now on
    const pp::Settings& c = reply.chosen;
    current.deviceName = c.deviceName;
    current.driverName = c.driverName;
    current.port = c.port;
    current.outputFile = c.outputFile;
    current.copies = c.copies;
    current.orientation = c.orientation;
    current.colorMode = c.colorMode;
    current.duplex = c.duplex;
    current.paperBin = c.paperBin;
    current.paperSize = c.paperSize;
    current.printQuality = c.printQuality;
    return std::to_string(reply.fromPage) + "," + std::to_string(reply.toPage);
}

void AusdruckAbgebrochen(platform::StatusPanels* statusBar)
{
    platform::sound::Beep();
    if (!statusBar)
        return;
    const std::string text = kAusdruckAbgebrochen;
    statusBar->SetPanelText(1, text);
    statusBar->SetPanelWidth(1, static_cast<int>(vb::CharCount(text) + 1) * 100);
}

std::string DruckDatum()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char month[64] = "";
    // Reads the locale of the environment without switching the program's own; when it cannot be
    // loaded, month stays empty and the English names step in.
    if (locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr))) {
        std::string_view abmon = nl_langinfo_l(static_cast<nl_item>(ABMON_1 + tm.tm_mon), loc);
        abmon.copy(month, sizeof month - 1);
        // copy writes no terminator, and the view points into the locale's data, so both steps
        // come before freelocale.
        month[std::min(abmon.size(), sizeof month - 1)] = '\0';
        freelocale(loc);
    }
    if (!*month) {
        static const char* const en[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        std::snprintf(month, sizeof month, "%s", en[tm.tm_mon]);
    }
    char out[96];
    std::snprintf(out, sizeof out, "%02d.%s.%04d", tm.tm_mday, month, tm.tm_year + 1900);
    return out;
}

std::string Fusszeile(int width)
{
    const std::string name = modMain::ExeName() + " " + gVersion;
    const std::string date = DruckDatum();
    // With width 78, a name of 12 characters and a date of 11, 55 underscores fill the gap. A
    // negative fill becomes 0, as the cast would turn it into a huge length; the line then runs
    // past width.
    const long fill = width - static_cast<long>(vb::CharCount(name) + vb::CharCount(date));
    return " " + name + std::string(fill > 0 ? static_cast<size_t>(fill) : 0, '_') + date;
}

namespace {

constexpr int kLeft = 1120;

// One run over the elements; on a page counter it only counts the pages.
bool printPages(pp::Printer& printer, const TextPrintout& l, const TextElements& e, int total, bool counting)
{
    // The break rule sees the counter already raised, so the first element arrives with 2, while
    // an element that opens a later page is counted as 1. Under a rule "counter > 50" page one
    // takes 49 elements and later pages 50.
    int page = 1;
    int counter = 1;
    auto header = [&]() {
        auto text = l.header(page, total);
        if (!text)
            return counting;   // the total is not known yet while counting
        printer.CurrentX = kLeft;
        printer.CurrentY = l.headerY;
        bool ok = printer.Print(*text) && printer.Print("");
        printer.CurrentY = l.bodyY;
        return ok;
    };
    auto footer = [&]() {
        printer.CurrentX = kLeft;
        printer.CurrentY = l.footerY;
        return counting || printer.Print(Fusszeile(l.footerWidth));
    };
    bool ok = printer.SetPaper(pp::kPaperA4, l.orientation) && printer.SetFont("Courier New", 10) && header();
    for (size_t i = l.firstElement; ok && i < e.count; ++i) {
        const std::string_view element = e.at(i);
        ++counter;
        if (l.breakBefore(counter, element)) {
            counter = 1;
            ++page;
            // The old page gets its footer before NewPage; page was raised first so that the
            // header already shows the new number.
            ok = footer() && printer.NewPage() && header();
            if (!ok)
                break;
        }
        printer.CurrentX = kLeft;
        ok = counting || printer.Print(std::string(element));
    }
    return ok && footer();
}

} // namespace

bool PrintTextPages(platform::StatusPanels* statusBar, const TextPrintout& layout, const TextElements& elements)
{
    const std::string r = ShowDruckerDialog(1);
    if (ToUpperAscii(r) == kAbbruch) {
        AusdruckAbgebrochen(statusBar);
        return false;
    }
    // No notice here, though a printer chosen in the dialog has already been stored.
    if (elements.count == 0)
        return false;
    StatusHook::Hourglass sanduhr;
    pp::PageCounter counter;
    pp::Printer dry(counter);
    printPages(dry, layout, elements, 0, true);
    auto device = pp::Open();
    bool ok = device != nullptr;
    if (ok) {
        pp::Printer printer(*device);
        ok = printPages(printer, layout, elements, counter.Pages(), false);
        // pages already printed stay printed
        ok = printer.EndDoc() && ok;
    }
    if (!ok)
        AusdruckAbgebrochen(statusBar);
    return ok;
}

} // namespace modDruckerKontext
