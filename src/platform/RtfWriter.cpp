/*
 * Builds an RTF document as one string: a header with the font and colour tables, then the runs.
 * WriteRtf collects the colours first, because the table must precede the text that refers to it
 * by index, and writes a control word only where a run differs from the one before. appendText
 * escapes the text character by character, as a CP-1252 byte or a Unicode escape beyond ASCII.
 */
#include "platform/RtfWriter.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Length of the UTF-8 sequence starting with byte c (1 for a stray byte).
size_t sequenceLength(unsigned char c)
{
    if (c >= 0xF0 && c < 0xF8)
        return 4;
    if (c >= 0xE0)
        return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0)
        return 2;
    return 1;
}

// Expects at + len to lie within the string; the caller cuts len at the end of the text. U+20AC,
// bytes E2 82 AC, gives 0x2000 | 0x80 | 0x2C.
uint32_t codePoint(const std::string& s, size_t at, size_t len)
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[at + i]); };
    switch (len) {
    case 2:
        return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3:
        return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    case 4:
        return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
    default:
        return b(0);
    }
}

void unicode(std::string& out, uint32_t cp)
{
    char buf[24];
    if (cp > 0xFFFF) {
        // a surrogate pair, each half as a signed 16-bit value
        cp -= 0x10000;
        const int hi = static_cast<int>(0xD800 + (cp >> 10)), lo = static_cast<int>(0xDC00 + (cp & 0x3FF));
        std::snprintf(buf, sizeof buf, "\\u%d?\\u%d?", hi - 65536, lo - 65536);
    } else {
        const int v = static_cast<int>(cp);
        std::snprintf(buf, sizeof buf, "\\u%d?", v > 32767 ? v - 65536 : v);
    }
    out += buf;
}

void appendText(std::string& out, const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only the \n of a \r\n pair writes the \par, so the pair ends one paragraph, not two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            out += "\\par\r\n";
            ++i;
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c == '\t') {
            out += "\\tab ";
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t len = std::min(sequenceLength(c), text.size() - i);
        const std::string ansi = Utf8ToCp1252(std::string_view(text).substr(i, len));
        // A lone ? is taken as "no CP-1252 byte"; a real question mark is ASCII and was copied
        // above.
        if (ansi.size() == 1 && ansi != "?") {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(ansi[0]));
            out += buf;
        } else {
            unicode(out, codePoint(text, i, len));
        }
        i += len;
    }
}

} // namespace

std::string WriteRtf(const std::vector<RtfTextRun>& runs, const std::string& font, double points)
{
    std::vector<uint32_t> colors;
    for (const RtfTextRun& r : runs)
        if (std::find(colors.begin(), colors.end(), r.color) == colors.end())
            colors.push_back(r.color);
    if (colors.empty())
        colors.push_back(0);

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
    appendText(out, font);
    out += ";}}\r\n{\\colortbl ;";
    for (uint32_t c : colors) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "\\red%u\\green%u\\blue%u;", (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        out += buf;
    }
    // \fs counts half points: 9.5 points become \fs19.
    out += "}\r\n\\pard\\plain\\f0\\fs" + std::to_string(static_cast<int>(std::lround(points * 2))) + " ";
    bool bold = false, underline = false;
    size_t color = 0;
    for (const RtfTextRun& r : runs) {
        std::string attrs;
        if (r.bold != bold)
            attrs += r.bold ? "\\b" : "\\b0";
        if (r.underline != underline)
            attrs += r.underline ? "\\ul" : "\\ulnone";
        // Index 0 is the table's empty first entry, so listed colours count from 1; since color
        // starts at 0, the first run writes its \cf.
        const size_t c = static_cast<size_t>(std::find(colors.begin(), colors.end(), r.color) - colors.begin()) + 1;
        if (c != color)
            attrs += "\\cf" + std::to_string(c);
        // The space ends the last control word; without it a text starting with a letter or digit
        // would be read as part of that word.
        if (!attrs.empty())
            out += attrs + " ";
        bold = r.bold;
        underline = r.underline;
        color = c;
        appendText(out, r.text);
    }
    out += "}\r\n";
    return out;
}

} // namespace platform
