// Counting the numbers of all 2,118,760 rows against the mean, beside the
// plain baseline of streaming the list once; the count should cost at most
// about one and a half times the baseline.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "StreamBaseline.h"
#include "analysis/distribution/modZahlenImTipp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const BenchFolder& Folder()
{
    static const BenchFolder folder("zahlenimtipp");
    return folder;
}

const std::string& FullList()
{
    static const std::string path = WriteAllRows(Folder().dir + "/alle.qxt");
    return path;
}

void BM_StreamListBaseline(benchmark::State& state)
{
    StreamListOnce(state, FullList());
}

void BM_CountAndSplit(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const std::string& list = FullList();
    for (auto _ : state) {
        const auto z = modZahlenImTipp::ZaehleListe(list);
        if (!z) {
            state.SkipWithError("the list was not counted");
            break;
        }
        const auto v = modZahlenImTipp::Auswerten(*z, 0);
        benchmark::DoNotOptimize(v.durchschnitt);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

} // namespace

BENCHMARK(BM_StreamListBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountAndSplit)->Unit(benchmark::kMillisecond);
