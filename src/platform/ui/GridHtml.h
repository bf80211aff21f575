#pragma once
// The grid's HTML report: one UTF-8 file, a table of `rowsPerPage` rows a
// page with the column captions, each page between its header and footer
// ("left|>right"), a page break between pages, the closing text last. Rows
// are read a page at a time (a virtual grid is asked for each page's rows
// only then); progress after each row may cancel, and a cancelled or failed
// report leaves no file.
#include "platform/RunProgress.h"

#include <QColor>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

class Grid;

struct GridHtmlReport {
    std::string path;
    QString title, headline;
    QString subline;  // a second heading below the headline (none when empty)
    // empty: the visible columns. Negative numbers name row-header columns
    // (-1 the first); a list holding any takes the row headers it names, in
    // its order, instead of all of them in front.
    std::vector<int> columns;
    std::vector<std::pair<int, int>> widths;  // (data column, pixels) instead of the grid's width
    bool rowHeaderCols = true;
    int rowsPerPage = 40;
    std::function<QString(int page, int pages)> pageHeader, pageFooter;
    std::function<QString(int rows)> closing;
    RunProgress progress;  // (rows written, rows) after each row; false cancels
    // cell backgrounds kept; the grid's footer line (when shown) closes the
    // last page's table
    bool colors = false;
    bool footerLine = false;
    // Grids of millions of rows: the program appends the cells of its row
    // `dataRow` itself (AppendHtmlCell for each report column) instead of the
    // report asking the grid cell by cell.
    std::function<void(int dataRow, std::string& html)> rowCells;
    // rowCells appends the row-header cells the report lists as well, in
    // their place: the grid is asked for nothing of the row.
    bool rowCellsWithHeads = false;
};

enum class GridHtmlResult { Written, Cancelled, Failed };

// Failed: `error` tells what failed, `err` the system error (0 when none).
GridHtmlResult ExportHtml(const Grid& grid, const GridHtmlReport& report, std::string* error = nullptr,
                          int* err = nullptr);

// One table cell of a report row: the UTF-8 text escaped, the background
// kept when valid (reports with colors).
void AppendHtmlCell(std::string& html, std::string_view text, const QColor& back = {});

} // namespace ui
