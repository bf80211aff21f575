// A header sort of the past-hits grid over the full base list (its hits in
// the 101 real draws), as the window sorts it: by the counts the program
// gives, and by the cell texts as before, beside the floor of a stable sort
// of 2,118,760 (value, row) pairs in the same run; and the winnings
// overview of the same list sorted by an amount and by the numbers.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "EchteZiehungen.h"
#include "analysis/FormGEWINNE.h"
#include "analysis/modGewinne.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/modTrefferzaehlung.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"
#include "tiplist/Document.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <utility>
#include <span>
#include <vector>

namespace {

struct HitsGrid {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<ui::Grid> grid;
    BenchFolder folder{"gridsort"};
    modTrefferzaehlung::Treffertabelle table;
    HitsGrid()
    {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        const std::string list = WriteAllRows(folder.dir + "/alle.qxt");
        const auto draws = modTrefferzaehlung::LadeZiehungen(EchteZiehungenDatei(folder.dir + "/EuroJackpot.dat"));
        const modTrefferzaehlung::Teilmengenzaehler z(*draws);
        modTrefferzaehlung::AnalyseListe(list, z, table);
        NewGrid();
    }
    // a grid as the window makes it, without the memory of an earlier sort
    void NewGrid()
    {
        grid = std::make_unique<ui::Grid>();
        grid->AddColumn("tNr", "TippNr", 1000);
        for (int h = 5; h >= 0; --h)
            grid->AddColumn(QString("trf%1").arg(h), QString("%1 Treffer").arg(h), 1000);
        grid->SetVirtualMode(true);
        QObject::connect(grid.get(), &ui::Grid::RowDataRequest, [this](ui::GridRow& r) {
            const auto& t = table.rows[static_cast<size_t>(r.row - 1)];
            r.Cell(1).text = QString("%1").arg(r.row, 7, 10, QChar('0'));
            for (int h = 5; h >= 0; --h)
                r.Cell(7 - h).text = QString("%1").arg(t[static_cast<size_t>(h)], 3, 10, QChar('0'));
        });
        grid->SetRows(static_cast<int>(table.rows.size()));
    }
    void UseKeys(bool on)
    {
        if (!on) {
            grid->SetSortKeys({});
            return;
        }
        grid->SetSortKeys([this](int col, std::span<double> keys) {
            for (size_t r = 1; r < keys.size(); ++r)
                keys[r] = col == 1 ? static_cast<double>(r) : table.rows[r - 1][static_cast<size_t>(7 - col)];
            return true;
        });
    }
};

HitsGrid& Hits()
{
    static HitsGrid h;
    return h;
}

// Every row shown, ordered by the hits of column `col` as `mode` says.
void expectSorted(benchmark::State& state, const HitsGrid& h, int col, int mode)
{
    const int rows = h.grid->Rows();
    auto value = [&h, col](int shown) { return h.table.rows[static_cast<size_t>(h.grid->DataRow(shown) - 1)][static_cast<size_t>(7 - col)]; };
    if (!Handled(state, "rows in the grid", rows, kAlleReihen))
        return;
    bool ordered = true;
    for (int r = 1; ordered && r < rows; ++r)
        ordered = mode == 2 ? value(r) >= value(r + 1) : value(r) <= value(r + 1);
    if (!ordered)
        state.SkipWithError("the grid is not in the column's order");
}

// the 5er column, then the 3er column descending, from the list's own order
void SortTwice(benchmark::State& state, bool keys)
{
    HitsGrid& h = Hits();
    h.UseKeys(keys);
    for (auto _ : state) {
        state.PauseTiming();
        h.grid->SetRows(static_cast<int>(h.table.rows.size()));
        state.ResumeTiming();
        h.grid->Sort(2, 1);
        h.grid->Sort(4, 2);
        benchmark::DoNotOptimize(h.grid->DataRow(1));
    }
    expectSorted(state, h, 4, 2);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(h.table.rows.size()));
}

void BM_HitsGridSortByKeys(benchmark::State& state)
{
    SortTwice(state, true);
}

// the first two clicks after "Analyse": the 5er column ascending, then
// descending, on a new grid whose sort memory is faulted in by them
void BM_HitsGridFirstSortsByKeys(benchmark::State& state)
{
    HitsGrid& h = Hits();
    for (auto _ : state) {
        state.PauseTiming();
        h.NewGrid();
        h.UseKeys(true);
        state.ResumeTiming();
        h.grid->Sort(2, 1);
        h.grid->Sort(2, 2);
        benchmark::DoNotOptimize(h.grid->DataRow(1));
    }
    expectSorted(state, h, 2, 2);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(h.table.rows.size()));
}

void BM_HitsGridSortByTexts(benchmark::State& state)
{
    SortTwice(state, false);
}

// The winnings overview of the full list in the 101 real draws, as
// "Gewinne laden" shows it.
struct WinningsOverview {
    std::unique_ptr<analysis::FormGEWINNE> w;
    WinningsOverview()
    {
        HitsGrid& h = Hits();
        const std::string draws = h.folder.dir + "/EuroJackpot.dat";
        const std::string list = h.folder.dir + "/alle.qxt";
        const std::string hit = h.folder.dir + "/alle.hit";
        ::setenv("TIRVO_HOME", h.folder.dir.c_str(), 1);
        gZiehungsDatei = draws;
        tiplist::Document::Instance().Name(list, "");
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        const int32_t n = static_cast<int32_t>(std::filesystem::file_size(draws) / sizeof(ZiehungSatz));
        modGewinne::ComputeWinnings(list, draws, 1, n, lotterie::Lotterie::Eurojackpot, hit);
        w = std::make_unique<analysis::FormGEWINNE>();
        w->EnsureLoaded();
        w->LoadWinningsFile(hit);
    }
};

// a click on the "3+1" amounts, then on the numbers: the first two sorts of
// the window, their memory faulted in by the first
void BM_WinningsOverviewSortByRecords(benchmark::State& state)
{
    static WinningsOverview o;
    ui::Grid& g = *o.w->findChild<ui::Grid*>("sevGrid1");
    for (auto _ : state) {
        g.Sort(ui::col(analysis::FormGEWINNEUebersicht::ErsteKlasse) + 8, 0);
        g.Sort(ui::col(analysis::FormGEWINNEUebersicht::Zahlen), 0);
        benchmark::DoNotOptimize(g.DataRow(1));
    }
    // by the numbers, every row back in the list's own order
    bool inOrder = g.Rows() == 2118760;
    for (int r = 1; inOrder && r <= g.Rows(); ++r)
        inOrder = g.DataRow(r) == r;
    if (!inOrder)
        state.SkipWithError("the overview is not in the order of its numbers");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 * g.Rows());
}

// the floor: two stable sorts of (value, row) pairs of the same counts
void BM_StableSortPairsBaseline(benchmark::State& state)
{
    HitsGrid& h = Hits();
    const size_t n = h.table.rows.size();
    if (!Handled(state, "rows of the list", static_cast<int64_t>(n), kAlleReihen))
        return;
    std::vector<std::pair<double, int>> pairs(n);
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const size_t k = pass == 0 ? 5 : 3;
            for (size_t r = 0; r < n; ++r)
                pairs[r] = {static_cast<double>(h.table.rows[r][k]), static_cast<int>(r + 1)};
            std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            benchmark::DoNotOptimize(pairs.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(n));
}

} // namespace

BENCHMARK(BM_StableSortPairsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitsGridSortByKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitsGridFirstSortsByKeys)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WinningsOverviewSortByRecords)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_HitsGridSortByTexts)->Unit(benchmark::kMillisecond)->Iterations(1);
