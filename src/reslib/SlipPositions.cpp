#include "reslib/SlipPositions.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace reslib {

namespace {
std::optional<int> number(std::string_view s)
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
} // namespace

std::optional<Position> ParsePosition(std::string_view text)
{
    size_t sep = text.find(';');
    if (sep == std::string_view::npos)
        sep = text.find_first_of(":,");
    if (sep == std::string_view::npos)
        return std::nullopt;
    auto x = number(text.substr(0, sep));
    auto y = number(text.substr(sep + 1));
    if (!x || !y)
        return std::nullopt;
    return Position{*x, *y};
}

Position TableauSize(const std::vector<Position>& cells)
{
    if (cells.empty())
        return {};
    // the cell size is the step between neighbouring cells
    auto extent = [&](int Position::*axis) {
        std::set<int> values;
        for (const auto& c : cells)
            values.insert(c.*axis);
        int step = 0;
        for (auto it = values.begin(), next = std::next(it); next != values.end(); ++it, ++next)
            step = step ? std::min(step, *next - *it) : *next - *it;
        return *values.rbegin() + step + *values.begin();
    };
    return {extent(&Position::x), extent(&Position::y)};
}

} // namespace reslib
