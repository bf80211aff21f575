/*
 * Builds display strings and small lists from plain values; the functions keep no state between
 * calls and can be called in any order. DescribeLastDraw is the widest path: it runs the draw
 * count and the id number through GroupThousands and pads each number with two(). Date text is
 * handled in two ways: AddDays checks and parses it itself, while NewDrawRow leaves that to
 * modZiehungsDaten. RecentAdd and RecentRemove return a new list and leave the one passed in
 * unchanged.
 */
#include "app/FrameTexts.h"

#include "core/modGetID.h"
#include "draws/Ziehungstage.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Paths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace frame {

std::string GroupThousands(int64_t n, std::string_view sep)
{
    const bool neg = n < 0;
    std::string digits = std::to_string(neg ? -n : n);
    std::string out;
    const int len = static_cast<int>(digits.size());
    for (int i = 0; i < len; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: with 1234
        // that is i = 1, three left. i > 0 keeps 123456 from starting with one.
        if (i > 0 && (len - i) % 3 == 0)
            out += sep;
        out += digits[static_cast<size_t>(i)];
    }
    return neg ? "-" + out : out;
}

static size_t charCount(std::string_view s)
{
    // UTF-8: count the bytes that start a character
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

int PanelWidth(std::string_view text)
{
    // Characters, not bytes, so an umlaut widens the panel once: 8 characters give 1000.
    return static_cast<int>(charCount(text)) * 100 + 200;
}

static size_t lastSeparator(std::string_view path)
{
    return path.find_last_of("/\\");
}

std::string MacroPanelText(std::string_view macroPath)
{
    const size_t p = lastSeparator(macroPath);
    return "..." + std::string(p == std::string_view::npos ? macroPath : macroPath.substr(p));
}

static std::string two(int v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

LastDraw DescribeLastDraw(int64_t drawCount, const ZiehungSatz& last, std::string_view thousandsSep)
{
    LastDraw d;
    d.panel1 = GroupThousands(drawCount, thousandsSep) + " / " + last.DatumText();

    uint8_t z[5];
    // Sorted in a copy, since last is const. In ascending order the two ends prove the range and
    // equal neighbours reveal a duplicate.
    std::copy(last.Zahlen, last.Zahlen + 5, z);
    std::sort(z, z + 5);
    d.numbersValid = z[0] >= 1 && z[4] <= 50 && std::adjacent_find(z, z + 5) == z + 5;
    for (int i = 0; i < 5; ++i)
        d.zahlen += (i ? " " : "") + two(z[i]);
    const int e1 = std::min(last.Eurozahlen[0], last.Eurozahlen[1]);
    const int e2 = std::max(last.Eurozahlen[0], last.Eurozahlen[1]);
    d.eurozahlen = two(e1) + " " + two(e2);
    // Without five valid numbers idNr stays 0 and panel2 empty; panel1, zahlen and eurozahlen are
    // filled either way.
    if (d.numbersValid) {
        d.idNr = modGetID::IdNr5(z);
        d.panel2 = d.zahlen + "/ " + d.eurozahlen + " (IDNr. " + GroupThousands(d.idNr, thousandsSep) + ")";
    }
    return d;
}

std::string AddDays(std::string_view s, int days)
{
    using namespace std::chrono;
    int dd = 0, mm = 0, yy = 0;
    if (s.size() != 10 || s[2] != '.' || s[5] != '.')
        return {};
    // Checking for digits first means stoi below cannot throw.
    for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (s[i] < '0' || s[i] > '9')
            return {};
    dd = (s[0] - '0') * 10 + (s[1] - '0');
    mm = (s[3] - '0') * 10 + (s[4] - '0');
    yy = std::stoi(std::string(s.substr(6, 4)));
    const year_month_day ymd{year{yy}, month{static_cast<unsigned>(mm)}, day{static_cast<unsigned>(dd)}};
    if (!ymd.ok())
        return {};
    // Going through sys_days carries over month and year ends: 31.12.2024 plus 1 day is
    // 01.01.2025.
    const year_month_day r{sys_days{ymd} + std::chrono::days{days}};
    char b[16];
    std::snprintf(b, sizeof b, "%02u.%02u.%04d", static_cast<unsigned>(r.day()), static_cast<unsigned>(r.month()),
                  static_cast<int>(r.year()));
    return b;
}

std::vector<std::string> NewDrawRow(int rowCount, std::string_view lastDate, std::string_view decimalSep,
                                    lotterie::Lotterie lotterie)
{
    std::vector<std::string> cells(35);
    cells[0] = std::to_string(rowCount + 1);
    if (const auto d = modZiehungsDaten::LeseDatum(lastDate))
        cells[1] = modZiehungsDaten::FormatDatum(draws::NaechsterZiehungstag(*d, lotterie));
    const std::string zeroQuote = "0" + std::string(decimalSep) + "00";
    for (int cls = 0; cls < 12; ++cls) {
        cells[static_cast<size_t>(9 + 2 * cls)] = "0";   // column 10, 12, ..., 32
        cells[static_cast<size_t>(10 + 2 * cls)] = zeroQuote; // column 11, 13, ..., 33
    }
    return cells;
}

RecentList RecentAdd(const RecentList& list, const std::string& path)
{
    // An equal entry further down is not looked for; it stays unless RecentRemove dropped it
    // first.
    return {path, list[0], list[1], list[2]};
}

RecentList RecentRemove(const RecentList& list, const std::string& path)
{
    RecentList out;
    size_t n = 0;
    for (const std::string& v : list)
        if (!v.empty() && v != path)
            out[n++] = v;
    return out;
}

std::string RecentCaption(int slot, std::string_view path)
{
    return "& " + std::to_string(slot) + " " + platform::FileNamePart(path);
}

} // namespace frame
