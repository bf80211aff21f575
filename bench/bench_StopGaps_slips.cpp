// How long the window waits in two runs a user starts by one click, measured
// as bench_StopGaps measures its runs: the slip PDF of a 3,000-row list (600
// slips of five tips; with a stop at a step, also the time to its end), and
// the first sorts of F30's grid of hits over the full base list and the
// analysis that makes that grid.
#include "StopGaps.h"

#include "filters/dialogs/F30.h"
#include "core/TipListStream.h"
#include "platform/ui/Grid.h"
#include "slips/PrintPreviewQX.h"
#include "tiplist/Document.h"

#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace {

using namespace stopgaps;

void BM_SlipPdfGaps(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    const std::string list = f.tips + "/Scheine.qxt", pdf = f.tips + "/Scheine.pdf";
    {
        std::ofstream out(list, std::ios::binary);
        for (int i = 0; i < 3000; ++i) {
            TippSatz t{};
            t.Zahlen[0] = static_cast<uint8_t>(i % 40 + 1);
            t.Zahlen[1] = 42, t.Zahlen[2] = 44, t.Zahlen[3] = 46, t.Zahlen[4] = 48;
            t.Eurozahlen[0] = 1, t.Eurozahlen[1] = 2;
            out.write(reinterpret_cast<const char*>(&t), sizeof t);
        }
    }
    tiplist::Document::Instance().Name(list, f.tips + "/Scheine.ini");
    gTippsProSchein = 5;
    auto w = stopGapWindow<PrintPreviewQX>();
    stopGapRun(
        state, w->findChild<QPushButton*>("cmdButton(5)"), [&] { w->cmdButton_Click(ui::col(PrintPreviewQXButton::Pdf)); },
        [&pdf] {
            std::filesystem::remove(pdf);
            platform::modal::TestResponder::Push("save " + pdf);
        });
    w->close();
    tiplist::Document::Instance().Name("", "");
}
// to the end, and stopped at the twentieth slip
BENCHMARK(BM_SlipPdfGaps)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_F30SortGaps(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    tiplist::Document::Instance().Name(f.list, f.tips + "/Basis.ini");
    auto w = stopGapWindow<filterdialogs::F30>();
    // the hits of every row in all draws: the grid the sort orders
    w->AnalyseTreffer(-1);
    auto* grid = w->findChild<ui::Grid*>("Grid1");
    // the first click lays out the sort's buffers; then other columns
    int col = 2;
    stopGapRun(state, nullptr, [&] { grid->ClickHeader(col++); });
    w->close();
    tiplist::Document::Instance().Name("", "");
}
BENCHMARK(BM_F30SortGaps)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// F30's "Analyse" of the full list: the hits of every row in all draws and
// the grid of them; to its end, or stopped at a step.
void BM_F30AnalysisGaps(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    tiplist::Document::Instance().Name(f.list, f.tips + "/Basis.ini");
    auto w = stopGapWindow<filterdialogs::F30>();
    auto* grid = w->findChild<ui::Grid*>("Grid1");
    stopGapRun(state, w->findChild<QPushButton*>("cmdButton(1)"),
               [&] { w->findChild<QPushButton*>("cmdButton(4)")->click(); });
    // the work named: a row of hits for every row of the list
    if (state.range(0) == 0 && grid->Rows() != TipListStream::RowCount(f.list))
        state.SkipWithError("the analysis did not show every row");
    state.counters["rows"] = grid->Rows();
    w->close();
    tiplist::Document::Instance().Name("", "");
}
BENCHMARK(BM_F30AnalysisGaps)->Arg(0)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
