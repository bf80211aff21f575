// Splitting all 2,118,760 rows into 10 lists in the order of a grid sorted
// by the O/U split (rows read by record number, scattered over the file),
// beside copying the list once plainly.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "StreamBaseline.h"
#include "analysis/tiprowcompare/TipRowJoin.h"
#include "analysis/tiprowcompare/TipRowTable.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace tr = tiprowcompare;

const BenchFolder& Folder()
{
    static const BenchFolder folder("tiprowsplit");
    return folder;
}

const std::string& FullList()
{
    static const std::string path = WriteAllRows(Folder().dir + "/alle.qxt");
    return path;
}

const std::vector<int32_t>& GridOrder()
{
    // Loading and sorting happen once, at the first call, so the split's timed loop starts from a
    // finished order.
    static const std::vector<int32_t> records = [] {
        tr::TipRowTable t;
        t.Load(FullList());
        // The sort has to come before GridRecords, which takes the record numbers in the order the
        // table has by then.
        t.Sort(4, 2);
        return tr::GridRecords(t, false);
    }();
    return records;
}

void BM_SplitInGridOrder(benchmark::State& state)
{
    const auto& records = GridOrder();
    // Checked ahead of the loop, because a shorter order would make the split look faster than one
    // of the full list.
    if (!Handled(state, "rows in the grid", static_cast<int64_t>(records.size()), kAlleReihen))
        return;
    for (auto _ : state) {
        // A new vector for each iteration, so part names from the round before can't be counted
        // again in the total below.
        std::vector<std::string> parts;
        if (!tr::SplitRows(FullList(), records, 10, Folder().dir, "teil", &parts)) {
            state.SkipWithError("the split failed");
            break;
        }
        // Reading the parts back is a check and not part of the split, so the clock stands still
        // for it. It runs again before the result is judged, so the break never leaves the loop
        // with the clock paused.
        state.PauseTiming();
        int64_t split = 0;
        for (const std::string& part : parts)
            split += RowsOf(part);
        state.ResumeTiming();
        if (!Handled(state, "rows in the parts", split, kAlleReihen))
            break;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}
BENCHMARK(BM_SplitInGridOrder)->Unit(benchmark::kMillisecond);

void BM_CopyListPlainly(benchmark::State& state)
{
    GridOrder();
    // FullList() is evaluated before the call, so the source file exists by the time CopyListOnce
    // begins.
    CopyListOnce(state, FullList(), Folder().dir + "/kopie.qxt");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}
BENCHMARK(BM_CopyListPlainly)->Unit(benchmark::kMillisecond);

} // namespace
