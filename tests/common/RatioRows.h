#pragma once
// A small list for the ratio to the mean number frequency: 10 rows over 12
// numbers with the frequencies 6 6 5 4 4 4 4 4 4 3 3 3, so the mean is
// Int(50 / 12) = 4 and the numbers 4 to 9 lie exactly on it (they count as
// above). Ratios: 5:0 for rows 1 and 2, 3:2 for row 9, 4:1 for the others.
#include "ListRows.h"

#include <vector>

namespace testenv {

inline std::vector<TippSatz> TenRatioRows()
{
    return {RowOf({1, 2, 3, 6, 7}, 0, 0, "0000001"),  RowOf({1, 2, 3, 4, 5}, 0, 0, "0000002"),
            RowOf({1, 2, 8, 9, 11}, 0, 0, "0000003"), RowOf({2, 3, 4, 8, 10}, 0, 0, "0000004"),
            RowOf({1, 5, 7, 9, 12}, 0, 0, "0000005"), RowOf({2, 5, 6, 9, 12}, 0, 0, "0000006"),
            RowOf({1, 4, 6, 8, 11}, 0, 0, "0000007"), RowOf({3, 4, 7, 9, 10}, 0, 0, "0000008"),
            RowOf({2, 3, 7, 10, 11}, 0, 0, "0000009"), RowOf({1, 5, 6, 8, 12}, 0, 0, "0000010")};
}

} // namespace testenv
