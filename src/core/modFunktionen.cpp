/*
 * Brings rows of numbers from 1 to 50 into one common text and derives tab-separated pattern rows
 * of their decades and final digits, beside helpers for separators, times, flag bits, primes and
 * combination counts. Row texts go through mark into a table of flags indexed by the number
 * itself, so order and duplicates in the input vanish. The text forms of the pattern functions
 * normalise unless asIs is set and split with patternParts; all forms end in patternRow.
 */
#include "core/modFunktionen.h"

#include "core/Lesegrenzen.h"
#include "core/VbRuntime.h"
#include "core/clsNewString.h"
#include "core/modDateiOperationen.h"
#include "platform/TextFile.h"

#include <array>
#include <bit>
#include <cmath>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace modFunktionen {

namespace {

// Walks the flags upwards, so the numbers come out ascending and with two digits: 12 and 7 marked
// with a blank as separator give "07 12".
std::string join(const std::array<bool, 51>& marked, std::string_view sep)
{
    std::string out;
    for (int n = 1; n <= 50; ++n)
        if (marked[n]) {
            if (!out.empty())
                out += sep;
            out += static_cast<char>('0' + n / 10);
            out += static_cast<char>('0' + n % 10);
        }
    return out;
}

std::array<bool, 51> mark(std::string_view text)
{
    std::array<bool, 51> marked{};
    text = vb::Trim(text);
    size_t start = 0;
    while (start <= text.size()) {
        size_t sp = text.find(' ', start);
        std::string_view part = text.substr(start, sp == std::string_view::npos ? std::string_view::npos : sp - start);
        double v = vb::Val(part);
        // The test on the double keeps values far out of range away from CLng; the one after
        // rounding catches what slips to the edge, as 0.4 becomes 0 and 50.7 becomes 51.
        if (v > 0 && v < 51) {
            int32_t n = vb::CLng(v);
            if (n >= 1 && n <= 50)
                marked[n] = true;
        }
        if (sp == std::string_view::npos)
            break;
        start = sp + 1;
    }
    return marked;
}

// Numbers outside 1 to 50 are skipped before they can index past the table.
template <class T>
std::array<bool, 51> markNumbers(std::span<const T> numbers)
{
    std::array<bool, 51> marked{};
    for (T n : numbers)
        if (n >= 1 && n <= 50)
            marked[n] = true;
    return marked;
}

std::string now(const char* fmt)
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    // The formatted text must fit into 64 bytes with its terminator; otherwise strftime leaves buf
    // undefined.
    std::strftime(buf, sizeof buf, fmt, &tm);
    return buf;
}

// A mark of one byte: the draws files and every column that groups digits
// by one character take U+2019 (Swiss locales) as the apostrophe and the
// no-break spaces as a blank.
std::string fnEinByteTrenner(std::string mark)
{
    if (mark == "\xE2\x80\x99" || mark == "\xCA\xBC")
        return "'";
    if (mark == "\xC2\xA0" || mark == "\xE2\x80\xAF" || mark == "\xE2\x80\x89")
        return " ";
    return mark;
}

// The separators the user's locale gives ("." and "" for the plain C locale).
std::pair<std::string, std::string> localeSeparators()
{
    std::string radix = ".", thousands;
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
        // nl_langinfo_l points into the locale's data; passing it as a std::string copies it
        // before freelocale.
        radix = fnEinByteTrenner(nl_langinfo_l(RADIXCHAR, loc));
        thousands = fnEinByteTrenner(nl_langinfo_l(THOUSEP, loc));
        freelocale(loc);
    }
    // marks beyond ASCII (U+066B, U+066C) would stand in fields the program
    // reads back: its own marks stand for them
    if (radix != "." && radix != ",")
        radix = ",";
    // Needs the radix already settled, because the replacement is the mark the radix does not use:
    // U+066B and U+066C end up as "," and ".".
    if (!thousands.empty() && thousands != "." && thousands != "," && thousands != "'" && thousands != " ")
        thousands = radix == "," ? "." : ",";
    return {radix, thousands};
}

const char* const kFiveTabs = "\t\t\t\t\t";

// Splits the way the pattern rows do: trim, one pass replacing double blanks
// by one, split at blanks. An empty text gives no parts.
std::vector<std::string_view> patternParts(std::string_view text, std::string& storage)
{
    // The parts returned are views into storage, so the caller must keep it alive and unchanged
    // while using them.
    std::string_view t = vb::Trim(text);
    storage.clear();
    // One pass does not remove longer runs: three blanks shrink to two, which later yields an
    // empty part between them.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == ' ' && i + 1 < t.size() && t[i + 1] == ' ') {
            storage += ' ';
            ++i;
        } else {
            storage += t[i];
        }
    }
    std::vector<std::string_view> parts;
    if (storage.empty())
        return parts;
    std::string_view s = storage;
    size_t start = 0;
    while (true) {
        size_t sp = s.find(' ', start);
        parts.push_back(s.substr(start, sp == std::string_view::npos ? std::string_view::npos : sp - start));
        if (sp == std::string_view::npos)
            break;
        start = sp + 1;
    }
    return parts;
}

int decadeOf(double v)
{
    // Rounding up puts 10 into decade 1 and 11 into decade 2; slot 0 collects whatever lies
    // outside 1 to 50.
    if (v >= 1 && v <= 50)
        return static_cast<int>(std::ceil(v / 10));
    return 0;
}

// One pattern row: `present` flags the values first..first+size-1; the cell
// for the count c of present values (counts 5 down to 1 from cell
// countCell0 on) lists them, the mark cells from markCell0 on show "X" or
// `absent`. No value, or more than five, gives five TABs.
std::string patternRow(std::span<const bool> present, int first, size_t cellCount, size_t countCell0,
                       size_t markCell0, const char* absent)
{
    int c = 0;
    std::string list;
    for (size_t i = 0; i < present.size(); ++i)
        if (present[i]) {
            ++c;
            // One character per value, so first + i must not exceed 9.
            list += static_cast<char>('0' + first + static_cast<int>(i));
        }
    if (c == 0 || c > 5)
        return kFiveTabs;
    std::vector<std::string> cells(cellCount);
    // More values move the list to the left. Decades 1, 3 and 5 give c = 3, so "135" lands in cell
    // 2 + 5 - 3 = 4 and the marks in cells 8, 10 and 12. The check above keeps the index within
    // the five count cells.
    cells[countCell0 + 5 - c] = list;
    for (size_t i = 0; i < present.size(); ++i)
        cells[markCell0 + i] = present[i] ? "X" : absent;
    std::string out = cells[0];
    for (size_t i = 1; i < cells.size(); ++i)
        out += '\t' + cells[i];
    return out;
}

std::string dekadenCells(const std::array<bool, 6>& occupied)
{
    // subspan(1) drops slot 0, so index 0 of the row stands for decade 1. Cells 0, 1 and 7 stay
    // empty.
    return patternRow(std::span<const bool>(occupied).subspan(1), 1, 13, 2, 8, "");
}

std::string endziffernCells(const std::array<bool, 10>& present, bool any)
{
    return any ? patternRow(present, 0, 16, 0, 6, " ") : kFiveTabs;
}

std::string patternText(std::string_view numbersText, bool asIs)
{
    return asIs ? std::string(numbersText) : NormalizeTippText(numbersText, " ");
}

} // namespace

std::string NormalizeTippText(std::string_view text, std::string_view separator)
{
    return join(mark(text), separator);
}

std::string NormalizeTippText(std::span<const int> numbers, std::string_view separator)
{
    return join(markNumbers(numbers), separator);
}

std::string NormalizeTippText(std::span<const uint8_t> numbers, std::string_view separator)
{
    return join(markNumbers(numbers), separator);
}

std::vector<uint8_t> TippZahlen(std::string_view text)
{
    auto marked = mark(text);
    std::vector<uint8_t> out;
    for (int n = 1; n <= 50; ++n)
        if (marked[n])
            out.push_back(static_cast<uint8_t>(n));
    return out;
}

std::string FormatSekunden(int32_t s)
{
    // Rounding down rather than towards zero keeps minutes and seconds within 0 to 59 for negative
    // input too: 3725 gives "1:02:05", -1 gives "-1:59:59".
    int64_t h = static_cast<int64_t>(std::floor(s / 3600.0));
    int64_t m = static_cast<int64_t>(std::floor((s - h * 3600) / 60.0));
    int64_t sec = s - h * 3600 - m * 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                  static_cast<long long>(sec));
    return buf;
}

std::string GetDezimalTrennzeichen()
{
    auto [radix, thousands] = localeSeparators();
    // A locale with a point and no thousands mark looks the same as the plain C locale and gets
    // the comma as well.
    if (radix == "." && thousands.empty())
        return ",";  // no locale chosen: German notation
    return radix.empty() ? "," : radix;
}

std::string GetTausenderTrennzeichen()
{
    auto [radix, thousands] = localeSeparators();
    // This fallback pairs with the comma that GetDezimalTrennzeichen gives for a point without a
    // thousands mark.
    return thousands.empty() ? "." : thousands;
}

std::string GetInstallationsDatum(const std::string& logPath)
{
    std::string text = modDateiOperationen::ReadTextFile(logPath, lesegrenzen::kAnzeigeText);
    // The first line with the label decides; later ones are not looked at.
    for (const auto& line : platform::SplitLines(text))
        if (line.find("Installations-Datum:") != std::string::npos)
            return std::string(vb::Trim(clsNewString().RightStr(line, "  ")));
    return now("%d.%m.%Y %H:%M:%S");
}

bool IsFlagBitSet(int n, int32_t flags)
{
    // Bits count from 1, so flags 5 has bits 1 and 3 set and 32 is the sign bit. The limits also
    // keep the shift below the width of the type.
    if (n < 1 || n > 32)
        return false;
    return (static_cast<uint32_t>(flags) >> (n - 1)) & 1u;
}

uint8_t CountFlagBits(int32_t flags)
{
    return static_cast<uint8_t>(std::popcount(static_cast<uint32_t>(flags)));
}

bool IsPrimzahl(int32_t n)
{
    if (n < 2)
        return false;
    // A composite number has a divisor no larger than its root, so 49 is settled at d = 7.
    int32_t s = static_cast<int32_t>(std::sqrt(static_cast<double>(n)));
    for (int32_t d = 2; d <= s; ++d)
        if (n % d == 0)
            return false;
    return true;
}

int GetIdNrArt(int32_t n)
{
    // Evenness is tested first, so 2 counts as even and not as prime; 1 and negative odd numbers
    // end up as 1.
    if (n % 2 == 0)
        return 2;
    return IsPrimzahl(n) ? 3 : 1;
}

std::string GetIdNrArtText(int32_t n)
{
    switch (GetIdNrArt(n)) {
    case 2: return "G";
    case 3: return "P";
    default: return "U";
    }
}

int32_t GetSystemTippAnzahl(double n, int16_t bank, int16_t k)
{
    if (bank < 0 || (k != 5 && k != 6))
        return 0;
    // After this bank is at most 4 and so below k, which leaves at least one factor. For n = 10,
    // bank = 2, k = 5 the result is 8 * 7 * 6 / (1 * 2 * 3) = 56.
    if (bank > 4)
        bank = 0;
    // C(n - bank, k - bank) as the running product of the remaining factors
    double value = 1, divisor = 1;
    for (int i = bank; i < k; ++i)
        value *= n - i;
    for (int i = 2; i <= k - bank; ++i)
        divisor *= i;
    return vb::CLng(std::floor(value / divisor));
}

std::string GetDekadenZeile(std::string_view numbersText, bool asIs)
{
    std::string storage;
    std::string text = patternText(numbersText, asIs);
    std::array<bool, 6> occupied{};
    // Several numbers of one decade set the same flag: "07 12 18" occupies decades 1 and 2.
    for (auto part : patternParts(text, storage))
        occupied[decadeOf(vb::Val(part))] = true;
    occupied[0] = false;
    return dekadenCells(occupied);
}

std::string GetDekadenZeile(std::span<const int> numbers)
{
    std::array<bool, 6> occupied{};
    for (int v : numbers)
        occupied[decadeOf(v)] = true;
    occupied[0] = false;
    return dekadenCells(occupied);
}

std::string GetEndziffernZeile(std::string_view numbersText, bool asIs)
{
    std::string storage;
    std::string text = patternText(numbersText, asIs);
    std::array<bool, 10> present{};
    auto parts = patternParts(text, storage);
    for (auto part : parts) {
        // the numeric value of the part's last character
        int d = part.empty() ? 0 : (part.back() >= '0' && part.back() <= '9' ? part.back() - '0' : 0);
        present[d] = true;
    }
    return endziffernCells(present, !parts.empty());
}

std::string GetEndziffernZeile(std::span<const int> numbers)
{
    std::array<bool, 10> present{};
    // The remainder of a negative number is negative in C++ and would index before the table,
    // hence the change of sign.
    for (int v : numbers)
        present[(v < 0 ? -v : v) % 10] = true;
    return endziffernCells(present, !numbers.empty());
}

} // namespace modFunktionen
