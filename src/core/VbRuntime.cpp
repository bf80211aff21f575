/*
 * Turns typed or stored text into numbers and cuts UTF-8 text into parts. Val reduces a text to a
 * plain C number, sign, digits, one point and an "e" exponent, and hands it to zahlnotation::AusC;
 * ValLong sends that result through CLng for a whole 32-bit number. The trimming, splitting and
 * LeftChars functions return views into the caller's text, so that text must outlive them. Apart
 * from the random generator in Rnd, nothing keeps state between calls.
 */
#include "core/VbRuntime.h"
#include "core/Zahlnotation.h"

#include <cmath>
#include <limits>
#include <random>

namespace vb {

namespace {
bool skippable(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
} // namespace

double Val(std::string_view text)
{
    // plain digits, the usual case in row texts and settings
    if (!text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        // Nine digits reach at most 999999999, so the int sum cannot overflow; longer texts take
        // the general path below.
        int v = 0;
        for (char c : text)
            v = v * 10 + (c - '0');
        return v;
    }
    // Blank-free copy of the characters that matter
    std::string s;
    s.reserve(text.size());
    // Blanks go before the scan, so they do not end a number: "1 234" reads as 1234.
    for (char c : text)
        if (!skippable(c))
            s += c;
    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&') {
        char k = static_cast<char>(s[1] | 0x20);
        int base = k == 'h' ? 16 : k == 'o' ? 8 : 0;
        if (base) {
            uint64_t v = 0;
            bool any = false;
            for (i = 2; i < s.size(); ++i) {
                char c = s[i];
                // 99 stands for no digit: it lies above both bases, so the test below ends the
                // scan. An 8 or 9 ends an octal number the same way.
                int d = c >= '0' && c <= '9' ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : 99;
                if (d >= base)
                    break;
                v = v * base + d;
                any = true;
                if (v > 0xFFFFFFFFull)
                    break;
            }
            if (!any)
                return 0;
            // 16 and 32 bit hex constants read as signed values
            if (v <= 0xFFFF && i - 2 <= 4)
                return static_cast<double>(static_cast<int16_t>(v));
            // From five digits on the constant is read with 32 bits: &H0FFFF gives 65535, while
            // &HFFFF gave -1 above. &HFFFFFFFF gives -1 here.
            return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
        }
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    bool digits = false, dot = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') { num += c; digits = true; }
        else if (c == '.' && !dot) { num += c; dot = true; }
        else break;
    }
    if (!digits)
        return 0;
    if (i < s.size() && ((s[i] | 0x20) == 'e' || (s[i] | 0x20) == 'd')) {
        // The exponent is gathered apart and joined only once it has a digit, so "5e" and "5e+"
        // still read as 5. A "d" is written as "e", since AusC does not know it.
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ex += s[j++];
        bool exDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ex += s[j++];
            exDigits = true;
        }
        if (exDigits)
            num += ex;
    }
    double v = zahlnotation::AusC(num);
    return std::isfinite(v) ? v : 0;
}

int32_t CLng(double v)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(v))
        return 0;
    // 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding and before the cast, because
    // casting a value outside int32_t is undefined.
    double r = std::nearbyint(v); // default rounding mode: half to even
    if (r >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int32_t ValLong(std::string_view text)
{
    return CLng(Val(text));
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view s, char sep)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    // The last part is added before the loop ends, so "a;" split at ';' gives "a" and an empty
    // part, and an empty text gives one empty part.
    for (;;) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos)
            return out;
        start = p + 1;
    }
}

std::string_view Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return s.substr(b, e - b);
}

size_t CharCount(std::string_view s)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted: "ä" (C3 A4) counts
    // once.
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

size_t ByteOffset(std::string_view s, size_t chars)
{
    size_t i = 0;
    // Each round passes one lead byte and its continuation bytes, so the offset does not fall
    // inside a character of valid UTF-8. In "aäb", 2 characters end at byte 3.
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        --chars;
    }
    return i;
}

std::string_view LeftChars(std::string_view s, size_t chars)
{
    return s.substr(0, ByteOffset(s, chars));
}

double Rnd()
{
    // Each thread has its own generator, seeded at its first call, so threads share no state here
    // and need no lock.
    thread_local std::mt19937_64 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

} // namespace vb
