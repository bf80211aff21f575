#pragma once
// A row typed in place: appended empty with the cell editor open on one
// column, and whether the grid is still adding that row or editing another.
namespace ui {

class Grid;

enum class GridEditState { None, AddingRow, EditingRow };

// Appends a row, scrolls to it and opens the editor on column col; returns
// the new row (0 when the grid cannot add one). Cell mode appends an empty
// row; in virtual mode the program holds the new row's record already.
int AddRowWithInput(Grid& grid, int col);
// AddingRow while the editor is open on the row AddRowWithInput made,
// EditingRow while it is open anywhere else, None otherwise.
GridEditState RowEditState(const Grid& grid);

} // namespace ui
