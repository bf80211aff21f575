// The grid's HTML report of a 2,000-row, 57-column table (the draw list with
// quotas) against the same cell texts written as plain TAB-separated lines
// in the same run. Both read every cell once and stream the rows.
#include "BenchFolder.h"
#include "Handled.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridHtml.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr int kRows = 2000, kCols = 57;

// Members are destroyed in reverse order, so the grid goes before the application it needs. Keep
// app declared ahead of grid.
struct Table {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<ui::Grid> grid;
    BenchFolder folder{"gridhtml"};
    Table()
    {
        // QApplication keeps referring to argc and argv, so they are static and outlive the
        // constructor.
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        // Has to be set before the application is constructed, which picks its platform then;
        // offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        grid = std::make_unique<ui::Grid>();
        for (int c = 1; c <= kCols; ++c)
            grid->AddColumn(QString("c%1").arg(c), QString("Sp %1").arg(c), 600);
        for (int r = 1; r <= kRows; ++r) {
            const int row = grid->AddRow();
            // Column 4 holds a date with days 01 to 28, the others two-digit numbers from 01 to
            // 50. Row 7, column 8 gives 56 % 50 + 1, shown as "07".
            for (int c = 1; c <= kCols; ++c)
                grid->SetCellText(row, c, c == 4 ? QString("%1.03.2024").arg(r % 28 + 1, 2, 10, QChar('0'))
                                                 : QString("%1").arg((r * c) % 50 + 1, 2, 10, QChar('0')));
        }
    }
};

Table& table()
{
    static Table t;
    return t;
}

void BM_GridHtmlReport(benchmark::State& state)
{
    Table& t = table();
    ui::GridHtmlReport r;
    r.path = t.folder.dir + "/report1.htm";
    r.title = "Eurojackpot";
    r.headline = "Eurojackpot Ziehungsverlauf von 01/2000 bis 52/2040";
    r.rowsPerPage = 80;
    r.pageHeader = [](int p, int n) { return QString("Seite %1 von %2|>Stand: 05.03.2024").arg(p).arg(n); };
    // Only the last page gets a footer text. Its row count is written out, so it has to be changed
    // together with kRows.
    r.pageFooter = [](int p, int n) { return p == n ? QString("Anzahl gelisteter Ziehungsergebnisse: 2.000") : QString(); };
    r.progress = [](int, int) { return true; };
    for (auto _ : state)
        if (ui::ExportHtml(*t.grid, r) != ui::GridHtmlResult::Written)
            state.SkipWithError("report not written");
    state.counters["bytes"] = static_cast<double>(SizeOf(r.path));
}

void BM_GridHtmlReport_PlainTabBaseline(benchmark::State& state)
{
    Table& t = table();
    const std::string path = t.folder.dir + "/plain.txt";
    std::string text;
    for (auto _ : state) {
        int64_t made = 0;
        FILE* f = std::fopen(path.c_str(), "wb");
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                // The TAB goes before each cell but the first, so no line ends in one.
                if (c > 1)
                    text += '\t';
                text += t.grid->Cell(r, c).text.toUtf8().toStdString();
            }
            text += '\n';
            // Tested after whole rows only. A row is 56 cells of 2 characters, a date of 10, 56
            // TABs and a newline, 179 bytes, so the buffer goes out after 367 rows (65,693 bytes).
            if (text.size() > 65536) {
                std::fwrite(text.data(), 1, text.size(), f);
                made += static_cast<int64_t>(text.size());
                text.clear();
            }
        }
        // The rows left over: after five full buffers 165 of the 2,000 rows are still waiting
        // here.
        std::fwrite(text.data(), 1, text.size(), f);
        made += static_cast<int64_t>(text.size());
        text.clear();
        std::fflush(f);
        std::fclose(f);
        // Compared after closing, when stdio has handed over its buffer; a short write shows as a
        // file smaller than the bytes counted.
        if (!Handled(state, "bytes written", SizeOf(path), made))
            break;
    }
    state.counters["bytes"] = static_cast<double>(SizeOf(path));
}

} // namespace

BENCHMARK(BM_GridHtmlReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridHtmlReport_PlainTabBaseline)->Unit(benchmark::kMillisecond);
