#include "platform/ui/Grid.h"

namespace ui {

int Grid::FindRow(const QString& text, int afterRow, int col) const
{
    if (col < 1 || col > Cols())
        return 0;
    const bool prefix = text.endsWith('*');
    const QString wanted = prefix ? text.left(text.size() - 1) : text;
    for (int row = std::max(0, afterRow) + 1; row <= Rows(); ++row) {
        const QString cell = CellText(row, col);
        if (prefix ? cell.startsWith(wanted) : cell == wanted)
            return row;
    }
    return 0;
}

} // namespace ui
