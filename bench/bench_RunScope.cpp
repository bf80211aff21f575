// A whole-list pass over the full base list (the rows sharing three or more
// numbers with a draw counted while the list streams from its file) inside a
// window's run scope whose progress callback moves a bar and yields to the
// event loop at the fixed step, beside the same pass with the bar and the
// yield written by hand at that step (the scope should cost nothing
// measurable beside it) and beside the pass with no progress at all.
#include "AllRows.h"
#include "BenchFolder.h"

#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "platform/ui/Form.h"
#include "platform/ui/RunScope.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <bit>
#include <memory>

namespace {

struct RunScopeBench {
    std::unique_ptr<QApplication> app;
    BenchFolder folder{"runscope"};
    std::string list;
    std::unique_ptr<ui::Form> form;
    QProgressBar* bar = nullptr;
    QPushButton* stop = nullptr;
    RunScopeBench()
    {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        list = WriteAllRows(folder.dir + "/Basis.qxt");
        form = std::make_unique<ui::Form>();
        bar = new QProgressBar(form.get());
        stop = new QPushButton("Ab&brechen", form.get());
        form->show();
    }
};

RunScopeBench& runScopeBench()
{
    static RunScopeBench b;
    return b;
}

constexpr uint64_t kRunScopeDraw = (1ull << 3) | (1ull << 17) | (1ull << 22) | (1ull << 38) | (1ull << 49);
// the rows of every combination with three, four or five of the draw's numbers
constexpr int64_t kRunScopeHits = 10 * 990 + 5 * 45 + 1;

// the pass counted every row it should have
void runScopeCheck(benchmark::State& state, int64_t hits)
{
    if (hits != kRunScopeHits)
        state.SkipWithError("the pass did not count every row");
}

int64_t runScopePass(const std::string& list, const RunProgress& progress)
{
    const int64_t rows = TipListStream::CountRows(list).rows;
    const int32_t interval = ModTools::ProgressInterval(static_cast<int32_t>(rows));
    int64_t hits = 0;
    std::string why;
    TipListStream::ReadBlocks(
        list,
        [&](const TippSatz* block, int64_t got, int64_t first) {
            for (int64_t k = 0; k < got; ++k) {
                if (progress && (first + k) % interval == 0 && !progress(first + k, rows))
                    return false;
                uint64_t m = 0;
                for (uint8_t z : block[k].Zahlen)
                    m |= uint64_t{1} << z;
                hits += std::popcount(m & kRunScopeDraw) >= 3;
            }
            return true;
        },
        &why);
    return hits;
}

void BM_WholeListPassInRunScope(benchmark::State& state)
{
    RunScopeBench& b = runScopeBench();
    int64_t hits = 0;
    for (auto _ : state) {
        ui::RunScope run(b.form.get(), b.stop);
        hits = runScopePass(b.list, run.Progress(b.bar));
        benchmark::DoNotOptimize(hits);
    }
    runScopeCheck(state, hits);
}
BENCHMARK(BM_WholeListPassInRunScope)->Unit(benchmark::kMillisecond);

void BM_WholeListPassHandWrittenStepBaseline(benchmark::State& state)
{
    RunScopeBench& b = runScopeBench();
    int64_t hits = 0;
    for (auto _ : state) {
        b.form->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        hits = runScopePass(b.list, [&b](int64_t done, int64_t total) {
            b.bar->setMaximum(static_cast<int>(total));
            b.bar->setValue(static_cast<int>(done));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return true;
        });
        benchmark::DoNotOptimize(hits);
        QApplication::restoreOverrideCursor();
        b.form->setEnabled(true);
    }
    runScopeCheck(state, hits);
}
BENCHMARK(BM_WholeListPassHandWrittenStepBaseline)->Unit(benchmark::kMillisecond);

void BM_WholeListPassPlainBaseline(benchmark::State& state)
{
    RunScopeBench& b = runScopeBench();
    int64_t hits = 0;
    for (auto _ : state) {
        hits = runScopePass(b.list, {});
        benchmark::DoNotOptimize(hits);
    }
    runScopeCheck(state, hits);
}
BENCHMARK(BM_WholeListPassPlainBaseline)->Unit(benchmark::kMillisecond);

} // namespace
