/*
 * Cuts pieces out of UTF-8 text and replaces them in place. The left and middle forms, reading and
 * assigning alike, get their byte offsets from two shared helpers, so a replacement begins where
 * the reader would cut; the right forms search from the end themselves. Numbers count characters
 * and are turned into bytes before any cut. With a separator of several characters, includeFind
 * decides about its first character only.
 */
#include "core/clsNewString.h"

#include "core/VbRuntime.h"

#include <stdexcept>

namespace {

// Bytes of the character starting at byte i.
size_t charLen(std::string_view s, size_t i)
{
    // Continuation bytes of UTF-8 have the top bits 10, so the scan stops at the next lead byte or
    // the end: "ä" (C3 A4) gives 2.
    size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80)
        ++j;
    return j - i;
}

// A count or position to the nearest whole number; negative is the caller's error.
size_t count(double n)
{
    // Checked while still signed: a negative value cast to size_t would become a huge count.
    int32_t v = vb::CLng(n);
    if (v < 0)
        throw std::out_of_range("Ungültiger Prozeduraufruf oder ungültiges Argument");
    return static_cast<size_t>(v);
}

// Byte length of the LeftStr result (step 1 of reading), npos-free.
size_t leftBytes(std::string_view text, const clsNewString::Sep& find, bool include)
{
    if (find.text) {
        // A result of 0 means missing, empty, or standing at the very start without include;
        // SetLeftStr treats these alike.
        size_t b = text.find(*find.text);
        if (b == std::string_view::npos || find.text->empty())
            return 0;
        // "ab--cd" with "--" gives 3 ("ab-") with include and 2 ("ab") without.
        return include ? b + charLen(text, b) : b;
    }
    return vb::ByteOffset(text, count(find.number));
}

// Byte index where a MidStr result begins, or npos for an empty result.
size_t midStart(std::string_view text, const clsNewString::Sep& start, bool include)
{
    if (start.text) {
        size_t b = text.find(*start.text);
        if (b == std::string_view::npos)
            return std::string_view::npos;
        if (include)
            return b;
        // "a--b" with "--" gives 2, so the piece is "-b". The size check covers an empty separator
        // in an empty text: found at 0, with no character to skip.
        return b < text.size() ? b + charLen(text, b) : b;
    }
    // Position 1 skips no character. Zero or less yields an empty result here, where a negative
    // count throws.
    int32_t p = vb::CLng(start.number);
    if (p <= 0)
        return std::string_view::npos;
    return vb::ByteOffset(text, static_cast<size_t>(p - 1));
}

} // namespace

std::string clsNewString::LeftStr(std::string_view text, Sep find, bool includeFind) const
{
    return std::string(text.substr(0, leftBytes(text, find, includeFind)));
}

std::string clsNewString::RightStr(std::string_view text, Sep find, bool includeFind) const
{
    if (find.text) {
        if (find.text->empty())
            return {};
        size_t b = text.rfind(*find.text);
        if (b == std::string_view::npos)
            return {};
        return std::string(text.substr(includeFind ? b : b + charLen(text, b)));
    }
    size_t n = count(find.number);
    size_t len = vb::CharCount(text);
    // Also keeps the unsigned len - n below from wrapping.
    if (n >= len)
        return std::string(text);
    return std::string(text.substr(vb::ByteOffset(text, len - n)));
}

std::string clsNewString::MidStr(std::string_view text, Sep start) const
{
    return MidStr(text, start, std::nullopt, false);
}

std::string clsNewString::MidStr(std::string_view text, Sep start, std::nullopt_t, bool includeFind) const
{
    size_t b = midStart(text, start, includeFind);
    return b == std::string_view::npos ? std::string() : std::string(text.substr(b));
}

std::string clsNewString::MidStr(std::string_view text, Sep start, Sep endFind, bool includeFind) const
{
    size_t b = midStart(text, start, includeFind);
    if (b == std::string_view::npos)
        return {};
    // The end is searched or counted from the start just found: "a;b;c" with ";" twice leaves
    // "b;c", then "b". An end separator that does not occur gives an empty text.
    return LeftStr(text.substr(b), endFind, includeFind);
}

void clsNewString::SetLeftStr(std::string& text, Sep find, bool includeFind, std::string_view newPart) const
{
    size_t n = leftBytes(text, find, includeFind);
    // So a count of 0 does not put newPart in front.
    if (n == 0)
        return;
    // text from position p+1: the p characters counted by LeftStr are dropped
    text = std::string(newPart) + text.substr(n);
}

void clsNewString::SetRightStr(std::string& text, Sep find, bool includeFind, std::string_view newPart) const
{
    if (find.text) {
        if (find.text->empty())
            return;
        size_t b = text.rfind(*find.text);
        if (b == std::string::npos)
            return;
        // "a;b" with ";" and the new part "X" becomes "a;X", or "aX" with includeFind.
        size_t keep = includeFind ? b : b + charLen(text, b);
        text = text.substr(0, keep) + std::string(newPart);
        return;
    }
    size_t n = count(find.number);
    size_t len = vb::CharCount(text);
    // Unlike on the left, a count of 0 keeps everything and appends newPart; len or more replaces
    // the whole text.
    size_t keep = n >= len ? 0 : len - n;
    text = text.substr(0, vb::ByteOffset(text, keep)) + std::string(newPart);
}

void clsNewString::SetMidStr(std::string& text, Sep start, std::optional<Sep> endFind, bool includeFind,
                             std::string_view newPart) const
{
    size_t b = midStart(text, start, includeFind);
    if (b == std::string::npos)
        return;
    if (!endFind) {
        text = text.substr(0, b) + std::string(newPart);
        return;
    }
    // A view into text, valid only until text is assigned below.
    std::string_view rest = std::string_view(text).substr(b);
    size_t len;
    if (endFind->text) {
        size_t e = rest.find(*endFind->text);
        if (e == std::string_view::npos || endFind->text->empty())
            return;
        len = includeFind ? e + charLen(rest, e) : e;
    } else {
        len = vb::ByteOffset(rest, count(endFind->number));
    }
    if (len == 0)
        return;
    // "a;b;c" from ";" to ";" with "X": b is 2, len is 1, the result "a;X;c". The right side is
    // complete before the assignment, so newPart may point into text.
    text = text.substr(0, b) + std::string(newPart) + text.substr(b + len);
}
