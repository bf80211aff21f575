#pragma once
// Reading the slip-position values of a slip-position library: every value
// is text "x;y" in twips.
#include <optional>
#include <string_view>
#include <vector>

namespace reslib {

struct Position {
    int x = 0;
    int y = 0;
    bool operator==(const Position&) const = default;
};

// "x;y". An entry written with another separator (one library has
// "120:11877") is read as the evident pair; anything else gives nothing.
std::optional<Position> ParsePosition(std::string_view text);

// The size of a number tableau taken from its cells (left;top of each):
// the last cell's end plus the margin before the first. The size entry 1000
// is not used for this: one library's does not match its cells.
Position TableauSize(const std::vector<Position>& cells);

} // namespace reslib
