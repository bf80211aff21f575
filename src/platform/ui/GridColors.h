#pragma once
// Column colours of a grid: the back and text colour of every cell of a
// column that has no colour of its own (a cell's own colour wins). An
// invalid colour gives the default look back; Clear() drops them all.
#include <QColor>

namespace ui {

class Grid;

void SetColumnBackColor(Grid& grid, int col, const QColor& c);
void SetColumnForeColor(Grid& grid, int col, const QColor& c);
QColor ColumnBackColor(const Grid& grid, int col);
QColor ColumnForeColor(const Grid& grid, int col);

} // namespace ui
