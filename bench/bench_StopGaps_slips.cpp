// How long the window waits in two runs a user starts by one click, measured
// as bench_StopGaps measures its runs: the slip PDF of a 3,000-row list (600
// slips of five tips; with a stop at a step, also the time to its end), and,
// from the menu click that opens F30, its analysis of the full base list and
// the first sort of the grid it makes.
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
    // the work named: the whole PDF, or after a stop no file at its name
    std::error_code ec;
    const bool made = std::filesystem::file_size(pdf, ec) > 0 && !ec;
    if (state.range(0) == 0 ? !made : std::filesystem::exists(pdf))
        state.SkipWithError(state.range(0) == 0 ? "no PDF written" : "the stopped PDF left a file");
    w->close();
    tiplist::Document::Instance().Name("", "");
}
// to the end, and stopped at the twentieth slip
BENCHMARK(BM_SlipPdfGaps)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

// F30 opened from the menu of the main window with the full list open.
void f30Gaps(benchmark::State& state, UserWay way)
{
    StopGapFolder& f = stopGapFolder();
    MainWithList main(f.list);
    const int64_t rows = TipListStream::CountRows(f.list).rows;
    // the work named: a row of hits for every row of the list
    if (state.range(0) == 0)
        way.steps.push_back(ExpectRows("Grid1", rows, "the analysis did not show every row"));
    stopGapRun(state, "cmdButton(1)", [&](StopGapWatch& w) { return walkFromMenu(main.w, way, w); });
    state.counters["rows"] = static_cast<double>(rows);
}

// The first header sort of the grid of hits over the full list in all
// draws, after "Analyse"; the sort's buffers are laid out by it.
void BM_F30SortGaps(benchmark::State& state)
{
    f30Gaps(state, {"mnuFilter_Item(30)", {Line("click cmdButton(4)"), Line("header Grid1 2")}, 1});
}
BENCHMARK(BM_F30SortGaps)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// F30's "Analyse" of the full list: the hits of every row in all draws and
// the grid of them; to its end, or stopped at a step.
void BM_F30AnalysisGaps(benchmark::State& state)
{
    f30Gaps(state, {"mnuFilter_Item(30)", {Line("click cmdButton(4)")}, 0});
}
BENCHMARK(BM_F30AnalysisGaps)->Arg(0)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
