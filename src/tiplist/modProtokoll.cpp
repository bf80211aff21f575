/*
 * Turns a companion file into display text and prints such text page by page. Loading and printing
 * are separate: the printout takes the finished view text and splits it again at CR LF, so a
 * wrapped line counts there as two. The list's name for the page header is also taken from that
 * text, which ties the header to the order of the lines.
 */
#include "tiplist/modProtokoll.h"

#include "core/Lesegrenzen.h"
#include "core/VbRuntime.h"
#include "core/modDruckerKontext.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <string_view>

namespace modProtokoll {

namespace {
constexpr size_t kBreite = 120;
constexpr int kZeilenProSeite = 40;
} // namespace

std::string ViewText(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& raw : lines) {
        std::string line(vb::Trim(raw));
        if (!line.empty() && line.back() == '=')
            line.pop_back();
        if (line.rfind("ZF", 0) == 0)
            line.replace(0, 2, "  ");
        // Length and cut are measured in characters and then converted to a byte offset, so an
        // umlaut is not split. A line of 130 characters becomes 120, then 12 blanks and the last
        // 10.
        if (vb::CharCount(line) > kBreite) {
            const size_t cut = vb::ByteOffset(line, kBreite);
            out.append(line, 0, cut);
            out += "\r\n";
            out.append(12, ' ');
            out.append(line, cut);
        } else {
            out += line;
        }
        out += "\r\n";
    }
    return out;
}

std::string LoadViewText(const std::string& iniPath)
{
    auto text = platform::ReadTextFile(iniPath, lesegrenzen::kBegleiter);
    return text ? ViewText(platform::SplitLines(*text)) : std::string();
}

bool PrintProtokoll(platform::StatusPanels* statusBar1, const std::string& viewText)
{
    const std::string_view text = vb::Trim(viewText);
    std::vector<std::string_view> elements;
    // The elements are views, not copies, so the text must outlive the print call below.
    for (size_t start = 0; !text.empty();) {
        const size_t end = text.find("\r\n", start);
        elements.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 2;
    }
    // the name after the last separator of the entry holding the list's path
    std::string name;
    if (elements.size() >= 4) {
        const std::string_view e = elements[3];
        const size_t cut = e.find_last_of("/\\");
        if (cut != std::string_view::npos)
            name = e.substr(cut + 1);
    }
    modDruckerKontext::TextElements source;
    source.count = elements.size();
    source.at = [&elements](size_t i) { return elements[i]; };

    modDruckerKontext::TextPrintout layout;
    layout.orientation = 2;
    layout.headerY = 1000;
    layout.bodyY = 1440;
    layout.footerY = 11000;
    layout.footerWidth = static_cast<int>(kBreite);
    layout.breakBefore = [](int counter, std::string_view) { return counter > kZeilenProSeite; };
    const bool complete = elements.size() >= 4;
    layout.header = [name, complete](int page, int total) -> std::optional<std::string> {
        const std::string head = "Protokoll von: " + name;
        const std::string tail = " S. " + std::to_string(page) + "/" + std::to_string(total);
        // Signed arithmetic lets an overlong name give a negative fill, which means no header. For
        // "Liste.qxt" on page 1/2 the fill is 120 - (24 + 7) = 89 underscores.
        const long fill = static_cast<long>(kBreite) - static_cast<long>(vb::CharCount(head) + tail.size());
        if (!complete || fill < 0)
            return std::nullopt;
        return head + std::string(static_cast<size_t>(fill), '_') + tail;
    };
    return modDruckerKontext::PrintTextPages(statusBar1, layout, source);
}

} // namespace modProtokoll
