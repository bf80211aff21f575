// The grid's spreadsheet export: listed columns with row headers, cells as
// shown, footer texts answered by the window, a stop that keeps the old file.
#include "TestEnv.h"
#include "XlsxRead.h"

#include "platform/ui/Grid.h"
#include "platform/ui/GridWorkbook.h"

using namespace testenv;

TEST(GridWorkbook, ListedColumnsRowsAndAnsweredFooters)
{
    ui::Grid g;
    g.SetRowHeaderCols(1);
    g.SetRowHeaderColumn(1, "Nr", 450);
    g.AddColumn("sep0", "", 180);
    g.AddColumn("woche", "Woche", 600);
    g.AddColumn("z1", "Z1", 600);
    for (int i = 1; i <= 2; ++i) {
        const int r = g.AddRow();
        g.SetRowHeaderText(r, 1, QString::number(i));
        // "Woche" is column 2 because the untitled separator added first takes number 1.
        g.SetCellText(r, 2, QString("13/2022 %1").arg(i == 1 ? "Di" : "Fr"));
        // Gives "03" and "06": the leading zero shows whether the sheet keeps a cell's text as
        // shown.
        g.SetCellText(r, 3, QString("0%1").arg(i * 3));
    }
    TempDir dir;
    ui::GridWorkbook e;
    e.path = dir.file("t.xlsx");
    // -1 stands for the first row header column. Column 1, the separator, is not listed and so
    // must not appear in the sheet.
    e.columns = {-1, 2, 3};
    std::vector<int> asked;
    // Asked once for each listed column, in the listed order and by the grid's number. An empty
    // answer leaves that footer cell blank.
    e.footer = [&asked](int c) {
        asked.push_back(c);
        return c == 3 ? QString("2") : QString();
    };
    std::string error;
    ASSERT_EQ(ui::ExportWorkbook(g, e, &error), platform::WorkbookResult::Written) << error;
    EXPECT_EQ(asked, (std::vector<int>{-1, 2, 3}));
    const SheetRows want = {{"Nr", "Woche", "Z1"}, {"1", "13/2022 Di", "03"}, {"2", "13/2022 Fr", "06"}, {"", "", "2"}};
    EXPECT_EQ(ReadXlsxSheet(e.path), want);

    WriteFile(e.path, "alt");
    // Returning false stops the export. Row 1 passes and row 2 does not, so the stop comes after
    // work has begun, and the file already at the path must still read "alt".
    e.progress = [](int row, int) { return row < 2; };
    EXPECT_EQ(ui::ExportWorkbook(g, e), platform::WorkbookResult::Cancelled);
    EXPECT_EQ(ReadFile(e.path), "alt");
}

// The program gives its rows' cells; the sheet lists them as the sorted grid
// shows them.
TEST(GridWorkbook, RowCellsComeFromTheProgramInTheShownOrder)
{
    const std::vector<std::vector<std::string>> records = {{"1", "07"}, {"2", "03"}, {"3", "11"}};
    ui::Grid g;
    g.AddColumn("nr", "Nr", 450);
    g.AddColumn("z1", "Z1", 600);
    g.SetVirtualMode(true);
    QObject::connect(&g, &ui::Grid::RowDataRequest, [&records](ui::GridRow& r) {
        for (int c = 1; c <= 2; ++c)
            r.Cell(c).text = QString::fromStdString(records[static_cast<size_t>(r.row - 1)][static_cast<size_t>(c - 1)]);
    });
    g.SetRows(static_cast<int>(records.size()));
    // Column 2 ascending is "03", "07", "11", which shows the program's rows 2, 1, 3.
    g.Sort(2, 1);
    TempDir dir;
    ui::GridWorkbook e;
    e.path = dir.file("t.xlsx");
    e.columns = {2, 1};
    std::vector<int> asked;
    // The callback gets the program's row number, not the shown one, so it can index the records
    // directly. It must fill the cells in the order of e.columns, here 2 before 1.
    e.rowCells = [&](int dataRow, std::vector<std::string>& cells) {
        asked.push_back(dataRow);
        const auto& rec = records[static_cast<size_t>(dataRow - 1)];
        cells = {rec[1], rec[0]};
    };
    std::string error;
    ASSERT_EQ(ui::ExportWorkbook(g, e, &error), platform::WorkbookResult::Written) << error;
    EXPECT_EQ(asked, (std::vector<int>{2, 1, 3}));
    // No footer callback is set, so the sheet ends with the last data row.
    const SheetRows want = {{"Z1", "Nr"}, {"03", "2"}, {"07", "1"}, {"11", "3"}};
    EXPECT_EQ(ReadXlsxSheet(e.path), want);
}
