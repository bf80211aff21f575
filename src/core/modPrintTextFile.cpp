/*
 * Prints a text file as landscape pages after the user has confirmed the printer dialog.
 * PrintTextFile reads the file, SplitHeadedText separates head and body, and PrintHeadedText lays
 * out the pages, taking the second head line of each from PageLine. While printing, one ok flag
 * carries a failure forward: it suppresses further output and leads to KillDoc instead of a
 * finished job.
 */
#include "core/modPrintTextFile.h"

#include "core/Lesegrenzen.h"
#include "core/StatusHook.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "core/modDruckerKontext.h"
#include "platform/Paths.h"
#include "platform/Printer.h"

#include <cmath>

namespace modPrintTextFile {

namespace {

namespace pp = platform::printer;

int mmToTwips(int mm)
{
    // An inch has 1440 twips and 25.4 mm, so 10 mm becomes 567 twips.
    return static_cast<int>(std::lround(mm * 1440.0 / 25.4));
}

size_t chars(const std::string& s)
{
    return vb::CharCount(s);
}

} // namespace

bool SplitHeadedText(const std::string& text, HeadedText& out)
{
    // Both lists are emptied, so `out` can be reused; its bodyPerPage stays as the caller set it.
    out.head.clear();
    out.body.clear();
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only a CR in front of a line feed is removed; one at the very end of the text stays in
        // the last line.
        if (end != std::string::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        if (out.head.size() < kHeadLines)
            out.head.push_back(std::move(line));
        else
            out.body.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out.head.size() == kHeadLines;
}

int PageCount(size_t bodyLines, int bodyPerPage)
{
    if (bodyPerPage < 1)
        return 1;
    // Rounds up in whole numbers: at 40 lines a page, 80 lines give 119 / 40 = 2 pages and 81 give
    // 120 / 40 = 3. An empty body gives 0 here and is raised to 1, a page with the head alone.
    const size_t n = (bodyLines + static_cast<size_t>(bodyPerPage) - 1) / static_cast<size_t>(bodyPerPage);
    return n < 1 ? 1 : static_cast<int>(n);
}

std::string PageText(int page, int pages)
{
    return "Seite " + std::to_string(page) + "/" + std::to_string(pages);
}

bool PageLine(const HeadedText& t, int page, int pages, std::string& out)
{
    if (t.head.size() < kHeadLines)
        return false;
    const std::string pt = PageText(page, pages);
    const size_t want = chars(t.head[4]);
    const size_t have = chars(t.head[1]) + chars(pt);
    // Without this test the unsigned subtraction below would wrap to a huge number of blanks. With
    // a fifth line of 90 characters, a second of 20 and "Seite 2/3" (9), 61 blanks go between.
    if (have > want)
        return false;
    out = t.head[1] + std::string(want - have, ' ') + pt;
    return true;
}

bool PrintHeadedText(const HeadedText& t, int leftMm, int topMm, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    const int pages = PageCount(t.body.size(), t.bodyPerPage);
    std::vector<std::string> pageLines(static_cast<size_t>(pages));
    for (int p = 1; p <= pages; ++p)
        if (!PageLine(t, p, pages, pageLines[static_cast<size_t>(p - 1)]))
            return fail("Die Seitenangabe passt nicht in den Kopf des Ausdrucks.");
    auto device = pp::Open();
    if (!device)
        return fail("Es ist kein Drucker eingerichtet.");
    pp::Printer printer(*device);
    const int left = mmToTwips(leftMm), top = mmToTwips(topMm);
    bool ok = printer.SetPaper(pp::kPaperA4, pp::kLandscape);
    // Sets font, weight and vertical position anew for each page, and turns bold off again so that
    // the body prints plain.
    auto head = [&](int page) {
        ok = ok && printer.SetFont("Courier New", 10) && device->SetBold(false);
        printer.CurrentY = top;
        for (int k = 0; k < kHeadLines && ok; ++k) {
            if (k == 4)
                ok = device->SetBold(true);
            printer.CurrentX = left;
            ok = ok && printer.Print(k == 1 ? pageLines[static_cast<size_t>(page - 1)] : t.head[static_cast<size_t>(k)]);
        }
        ok = ok && device->SetBold(false);
    };
    head(1);
    int onPage = 0, page = 1;
    for (const std::string& line : t.body) {
        if (!ok)
            break;
        // Tested before a line is printed, so a new page starts only when there is a line to put
        // on it; a body of exactly 40 lines does not leave a trailing page with just a head.
        if (onPage == t.bodyPerPage) {
            ok = printer.NewPage();
            head(++page);
            onPage = 0;
        }
        printer.CurrentX = left;
        ok = ok && printer.Print(line);
        ++onPage;
    }
    ok = ok && printer.EndDoc();
    if (!ok) {
        // Fetched before KillDoc, so nothing the abort does can alter the reason reported.
        const std::string why = device->Error();
        printer.KillDoc();
        return fail(why.empty() ? "Der Drucker meldet einen Fehler." : why);
    }
    return true;
}

Ausdruck PrintTextFile(const std::string& path, int leftMm, int topMm)
{
    StatusHook::Hourglass sanduhr;
    const std::string r = modDruckerKontext::ShowDruckerDialog(1);
    if (platform::ToUpperAscii(r) == modDruckerKontext::kAbbruch)
        return Ausdruck::Abgebrochen;
    const std::string text = modDateiOperationen::ReadTextFile(path, lesegrenzen::kAnzeigeText);
    HeadedText t;
    // Evaluated left to right, so a blank or too short text never reaches the printer. The reason
    // PrintHeadedText could give is not asked for; callers learn only that it failed.
    const bool ok = !vb::Trim(text).empty() && SplitHeadedText(text, t) && PrintHeadedText(t, leftMm, topMm);
    return ok ? Ausdruck::Gedruckt : Ausdruck::Fehler;
}

} // namespace modPrintTextFile
