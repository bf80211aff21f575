// How long the main window waits while it opens the full base list: its rows
// read and checked, and its tip grid laid out over all 2,118,760 of them.
// Measured as bench_StopGaps measures its runs (no stop: the opening has
// none).
#include "StopGaps.h"

#include "core/TipListStream.h"
#include "platform/ui/Grid.h"
#include "tiplist/Document.h"

namespace {

using namespace stopgaps;

void BM_MainTipGridGaps(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    const int64_t rows = TipListStream::CountRows(f.list).rows;
    frmMain w{""};
    w.show();
    QApplication::processEvents();
    auto* grid = w.findChild<ui::Grid*>("Grid1");
    stopGapRun(
        state, nullptr, [&] { w.OPEN_TIPPLISTE(f.list); },
        // each opening from a closed list, as after a start
        [] {
            tiplist::Document::Instance().Close();
            QApplication::processEvents();
        });
    // the work named: every row of the list in the grid
    if (!grid || grid->Rows() != rows || rows != 2118760)
        state.SkipWithError("the grid does not show every row of the full list");
    tiplist::Document::Instance().Close();
    w.close();
}
BENCHMARK(BM_MainTipGridGaps)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
