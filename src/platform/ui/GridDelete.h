#pragma once
// The question before a grid deletes rows: Grid::DeleteSelectedRows asks the
// hook first with the one selected row, or 0 when several are selected;
// setting cancel keeps them all.
#include <functional>

namespace ui {

class Grid;

using BeforeDeleteRows = std::function<void(int row, bool& cancel)>;
// An empty hook removes the question.
void SetBeforeDeleteRows(Grid& grid, BeforeDeleteRows ask);

} // namespace ui
