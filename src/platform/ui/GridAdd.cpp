/*
 * Remembers the added row in a dynamic property on the grid itself, which the state query later
 * compares with the current row.
 */
#include "platform/ui/GridAdd.h"

#include "platform/ui/Grid.h"

namespace ui {

namespace {
constexpr const char* kAddingRow = "tirvoAddingRow";
}

int AddRowWithInput(Grid& grid, int col)
{
    // Checked before AddRow, so a bad column leaves no empty row behind.
    if (col < 1 || col > grid.Cols())
        return 0;
    const int row = grid.AddRow();
    grid.setProperty(kAddingRow, row);
    grid.ScrollToRow(row);
    grid.EditCell(row, col);
    return row;
}

GridEditState RowEditState(const Grid& grid)
{
    if (!grid.Editing())
        return GridEditState::None;
    const QVariant adding = grid.property(kAddingRow);
    return adding.isValid() && adding.toInt() == grid.CurrentRow() ? GridEditState::AddingRow
                                                                    : GridEditState::EditingRow;
}

} // namespace ui
