#pragma once
// Reading the slip-position values of a slip-position library: every value
// is text "x;y" in twips. The readers are inline, so windows of folders that
// do not link the resource libraries read the same way.
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reslib {

struct Position {
    int x = 0;
    int y = 0;
    bool operator==(const Position&) const = default;
};

namespace detail {
inline std::optional<int> PositionNumber(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}
} // namespace detail

// "x;y". An entry written with another separator (one library has
// "120:11877") is read as the evident pair; anything else gives nothing.
inline std::optional<Position> ParsePosition(std::string_view text)
{
    size_t sep = text.find(';');
    if (sep == std::string_view::npos)
        sep = text.find_first_of(":,");
    if (sep == std::string_view::npos)
        return std::nullopt;
    auto x = detail::PositionNumber(text.substr(0, sep));
    auto y = detail::PositionNumber(text.substr(sep + 1));
    if (!x || !y)
        return std::nullopt;
    return Position{*x, *y};
}

// What a library answers for an id; nothing where it has no entry.
using PositionText = std::function<std::optional<std::string>(int id)>;

// The positions of the ids first .. first + count - 1, in that order; empty
// unless every one of them reads as a position.
inline std::vector<Position> ReadPositions(const PositionText& text, int first, int count)
{
    std::vector<Position> out;
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int id = first; id < first + count; ++id) {
        const auto t = text(id);
        const auto p = t ? ParsePosition(*t) : std::nullopt;
        if (!p)
            return {};
        out.push_back(*p);
    }
    return out;
}

// The size of a number tableau taken from its cells (left;top of each):
// the last cell's end plus the margin before the first. The size entry 1000
// is not used for this: one library's does not match its cells.
Position TableauSize(const std::vector<Position>& cells);

} // namespace reslib
