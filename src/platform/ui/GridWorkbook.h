#pragma once
// The grid's spreadsheet export: the listed columns (negative numbers name
// row-header columns, -1 the first) of every row as shown, captions first,
// the footer texts the caller answers last.
#include "platform/Workbook.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Grid;

struct GridWorkbook {
    std::string path;
    std::vector<int> columns;  // empty: the visible columns
    // footer text of a listed column; unset: the grid's own footer texts
    std::function<QString(int column)> footer;
    RunProgress progress;  // (rows written, rows) after each row; false cancels
    // The program gives the cells of the listed columns of its row `dataRow`
    // itself (rows as shown), instead of the export asking the grid.
    std::function<void(int dataRow, std::vector<std::string>& cells)> rowCells;
};

platform::WorkbookResult ExportWorkbook(const Grid& grid, const GridWorkbook& export_, std::string* error = nullptr,
                                        int* err = nullptr);

} // namespace ui
