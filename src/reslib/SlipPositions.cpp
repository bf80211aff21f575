/*
 * Works out how large a number tableau is from the corners of its cells, one axis at a time.
 */
#include "reslib/SlipPositions.h"

#include <algorithm>
#include <set>

namespace reslib {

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
        // Cells at 60, 600 and 1140 give step 540 and 1140 + 540 + 60 = 1740.
        return *values.rbegin() + step + *values.begin();
    };
    return {extent(&Position::x), extent(&Position::y)};
}

} // namespace reslib
