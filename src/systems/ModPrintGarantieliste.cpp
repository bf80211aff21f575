/*
 * Turns a finished guarantee report into printed pages. PrintGarantieliste shows the printer
 * dialog, lets Layout cut the text into pages and hands these to PrintPages, which draws them as
 * one job. Layout works on text alone, so a report that cannot be laid out fails before a printer
 * is opened.
 */
#include "systems/ModPrintGarantieliste.h"

#include "core/modDruckerKontext.h"
#include "core/VbRuntime.h"
#include "platform/Printer.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace ModPrintGarantieliste {

namespace {

constexpr int kMaxBody = 40;
constexpr int kLeft = 1440;
constexpr int kTop = 1440;
constexpr int kFooterTop = 11500;

long chars(const std::string& s) { return static_cast<long>(vb::CharCount(s)); }

// every line, the empty one after a last line break included
std::vector<std::string> splitLines(const std::string& text)
{
    bool ended = false;
    std::vector<std::string> out = platform::SplitLines(text, &ended);
    if (ended || out.empty())
        out.emplace_back();
    return out;
}

bool startsBlock(const std::string& l) { return !l.empty() && l[0] >= '2' && l[0] <= '6'; }

} // namespace

// Counting lines from 1, the head is 1 to 6, the body 7 to L - 3 and the footer L - 2 to L - 1.
// Line L is left out: it is the empty one when the text ends with a line break. Twenty ended lines
// give L = 21, body 7 to 18, footer 19 and 20.
std::optional<std::vector<Page>> Layout(const std::string& text)
{
    const std::vector<std::string> lines = splitLines(text);
    const int L = static_cast<int>(lines.size());
    if (L < 6)
        return std::nullopt;
    auto line = [&](int k) -> const std::string& { return lines[static_cast<size_t>(k - 1)]; };

    std::vector<std::vector<std::string>> bodies(1);
    int c = 0;
    for (int k = 7; k <= L - 3; ++k) {
        ++c;
        bool fits = true;
        if (startsBlock(line(k)) && c > 2) {
            for (int m = k + 1; m <= L - 3; ++m)
                if (line(m).rfind("-----", 0) == 0) {
                    fits = c + (m - k) <= kMaxBody + 1;
                    break;
                }
        }
        if (c == kMaxBody + 1 || !fits) {
            // the line before goes along, so the new page does not start bare
            bodies.emplace_back();
            c = 0;
            // The loop adds 1 again, so line k - 1 is laid out a second time, as the first line of
            // the new page.
            k -= 2;
            continue;
        }
        bodies.back().push_back(line(k));
    }

    const long n = static_cast<long>(bodies.size());
    const long w = chars(line(6));
    std::vector<Page> pages;
    for (long p = 1; p <= n; ++p) {
        Page pg;
        std::string first = line(1);
        if (n >= 2) {
            const std::string label = "Seite " + std::to_string(p) + "/" + std::to_string(n);
            // page 1 aligns the label with the end of line 6, later pages at column 100
            const long gap = (p == 1 ? w : 100) - (chars(first) + chars(label));
            if (gap < 0)
                return std::nullopt;
            first += std::string(static_cast<size_t>(gap), ' ') + label;
        }
        pg.head.push_back(first);
        for (int k = 2; k <= 6; ++k)
            pg.head.push_back(line(k));
        pg.body = std::move(bodies[static_cast<size_t>(p - 1)]);
        for (int k = std::max(1, L - 2); k <= L - 1; ++k)
            pg.footer.push_back(line(k));
        pages.push_back(std::move(pg));
    }
    return pages;
}

bool PrintPages(const std::vector<Page>& pages)
{
    namespace pr = platform::printer;
    auto device = pr::Open();
    if (!device)
        return false;
    pr::Printer printer(*device);
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& pg = pages[i];
        // The job begins on its first page, so NewPage is for later ones only. Once ok is false
        // the remaining print calls are skipped and the whole job is killed.
        bool ok = (i == 0 || printer.NewPage()) && printer.SetPaper(pr::Current().paperSize, pr::kLandscape) &&
                  printer.SetFont("Courier New", 10);
        printer.CurrentY = kTop;
        for (const auto* part : {&pg.head, &pg.body})
            for (const std::string& l : *part) {
                printer.CurrentX = kLeft;
                ok = ok && printer.Print(l);
            }
        ok = ok && printer.SetFont("Courier New", 9);
        printer.CurrentY = kFooterTop;
        for (const std::string& l : pg.footer) {
            printer.CurrentX = kLeft;
            ok = ok && printer.Print(l);
        }
        if (!ok) {
            printer.KillDoc();
            return false;
        }
    }
    if (!printer.EndDoc()) {
        printer.KillDoc();
        return false;
    }
    return true;
}

bool PrintGarantieliste(const std::string& text)
{
    if (modDruckerKontext::ShowDruckerDialog(1) == modDruckerKontext::kAbbruch)
        return true;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return true;
    const auto pages = Layout(text);
    return pages && PrintPages(*pages);
}

} // namespace ModPrintGarantieliste
