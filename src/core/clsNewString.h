#pragma once
// Parts of a text before, after or between separators or positions. A
// separator is either a text (searched for, case-sensitive) or a number (a
// count or a 1-based position); its kind is decided by its type at the call.
// Positions and counts are characters, not bytes.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class clsNewString {
public:
    struct Sep {
        Sep(const char* t) : text(t) {}
        Sep(std::string_view t) : text(t) {}
        Sep(const std::string& t) : text(t) {}
        // ',' would silently become the count 44: write "," instead
        Sep(char) = delete;
        template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
        Sep(N n) : number(static_cast<double>(n)) {}
        std::optional<std::string_view> text;
        double number = 0;
    };

    // Text before the first occurrence of `find` (with its first character
    // when includeFind), or the first `find` characters.
    std::string LeftStr(std::string_view text, Sep find, bool includeFind = false) const;
    // Text after the last occurrence of `find` (from it on when includeFind),
    // or the last `find` characters.
    std::string RightStr(std::string_view text, Sep find, bool includeFind = false) const;
    // Text from `start` (after its first occurrence, or at that position) to
    // the end, or up to `endFind` (a length or the next separator).
    std::string MidStr(std::string_view text, Sep start) const;
    std::string MidStr(std::string_view text, Sep start, std::nullopt_t, bool includeFind) const;
    std::string MidStr(std::string_view text, Sep start, Sep endFind, bool includeFind = false) const;

    // The assignment forms: `text` is changed in place; an absent separator
    // changes nothing.
    void SetLeftStr(std::string& text, Sep find, bool includeFind, std::string_view newPart) const;
    void SetRightStr(std::string& text, Sep find, bool includeFind, std::string_view newPart) const;
    void SetMidStr(std::string& text, Sep start, std::optional<Sep> endFind, bool includeFind,
                   std::string_view newPart) const;
};
