#pragma once
// Find in a grid: the first row after `afterRow` whose cell in column `col`
// equals `text`, where a trailing "*" matches any rest; 0 when none. A
// virtual grid is asked for each row it passes.
#include <QString>

namespace ui {

class Grid;

int FindRow(const Grid& grid, const QString& text, int afterRow, int col);

} // namespace ui
