/*
 * Scans one column downwards, case-sensitively, and stops at the first exact or prefix match.
 */
#include "platform/ui/GridFind.h"

#include "platform/ui/Grid.h"

#include <algorithm>

namespace ui {

int FindRow(const Grid& grid, const QString& text, int afterRow, int col)
{
    if (col < 1 || col > grid.Cols())
        return 0;
    const bool prefix = text.endsWith('*');
    const QString wanted = prefix ? text.left(text.size() - 1) : text;
    // A negative afterRow starts at row 1, as 0 does; 5 starts at row 6.
    for (int row = std::max(0, afterRow) + 1; row <= grid.Rows(); ++row) {
        const QString cell = grid.CellText(row, col);
        if (prefix ? cell.startsWith(wanted) : cell == wanted)
            return row;
    }
    return 0;
}

} // namespace ui
