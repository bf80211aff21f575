/*
 * Describes a grid as a platform::WorkbookTable and hands it to WriteWorkbook. Captions, cells and
 * footers follow the same column list, so they stay aligned. The row callback refers to locals of
 * this function and must not outlive the call.
 */
#include "platform/ui/GridWorkbook.h"

#include "platform/ui/Grid.h"

namespace ui {

platform::WorkbookResult ExportWorkbook(const Grid& grid, const GridWorkbook& e, std::string* error, int* err)
{
    std::vector<int> cols = e.columns;
    if (cols.empty())
        for (int c = 1; c <= grid.Cols(); ++c)
            if (grid.ColumnVisible(c))
                cols.push_back(c);
    // With 5 columns and 1 row-header column, 0, 6 and -2 are dropped while 5 and -1 stay, so the
    // look-ups below meet existing columns only.
    std::erase_if(cols, [&grid](int c) { return c == 0 || c > grid.Cols() || -c > grid.RowHeaderCols(); });
    auto utf8 = [](const QString& s) { return s.toUtf8().toStdString(); };

    platform::WorkbookTable t;
    t.rows = grid.Rows();
    for (int c : cols)
        t.captions.push_back(utf8(c < 0 ? grid.RowHeaderCaption(-c) : grid.Column(c).caption));
    t.row = [&](int row, std::vector<std::string>& cells) {
        if (e.rowCells)
            return e.rowCells(grid.DataRow(row), cells);
        // Cells are written by index and not appended: the vector must arrive with an entry for
        // each column.
        for (size_t i = 0; i < cols.size(); ++i) {
            const int c = cols[i];
            if (c < 0) {
                cells[i] = utf8(grid.RowHeaderText(row, -c));
                continue;
            }
            const GridCell g = grid.Cell(row, c);
            cells[i] = grid.Column(c).type == GridColumnType::CheckBox ? (g.checked ? "X" : "") : utf8(g.text);
        }
    };
    bool anyFooter = false;
    for (int c : cols) {
        const QString f = e.footer ? e.footer(c) : (c < 0 ? grid.RowHeaderFooter(-c) : grid.FooterText(c));
        anyFooter = anyFooter || !f.isEmpty();
        t.footers.push_back(utf8(f));
    }
    if (!anyFooter)
        t.footers.clear();
    t.progress = e.progress;
    return platform::WriteWorkbook(e.path, t, error, err);
}

} // namespace ui
