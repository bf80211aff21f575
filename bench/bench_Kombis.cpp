// Counting every number, pair, triple and quadruple of all 2,118,760 rows in
// one pass (25 ranks a row), and the limit judging every row, each
// beside the plain baseline of streaming the same list once.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "StreamBaseline.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "filters/zusatz/modZF02.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const std::string& FullList()
{
    static BenchFolder folder("kombis");
    static const std::string path = [] {
        const std::string p = folder.dir + "/alle.qxt";
        const std::vector<TippSatz> rows = AllRows();
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(rows.data(), sizeof(TippSatz), rows.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

// Baseline: the list streamed once in blocks, each row touched.
void BM_StreamListBaseline(benchmark::State& state)
{
    StreamListOnce(state, FullList());
}
BENCHMARK(BM_StreamListBaseline)->Unit(benchmark::kMillisecond);

void BM_CountAllCombinations(benchmark::State& state)
{
    const std::string& list = FullList();
    modZF02::Zaehler z;
    if (!WholeList(state, list))
        return;
    for (auto _ : state) {
        if (!modZF02::CountKombinationen(list, {false, false, true, true, true}, z)) {
            state.SkipWithError("the count failed");
            break;
        }
        benchmark::DoNotOptimize(z.Kombis[4][1]);
    }
    state.SetItemsProcessed(state.iterations() * 2118760);
}
BENCHMARK(BM_CountAllCombinations)->Unit(benchmark::kMillisecond);

// The limit's judgement of every row (each quadruple is held by 46 rows).
void BM_LimitCriterion(benchmark::State& state)
{
    const std::string& list = FullList();
    modZF02::Zaehler z;
    modZF02::CountKombinationen(list, {false, false, true, true, true}, z);
    int64_t asked = 0;
    for (auto _ : state) {
        auto keep = modZF02::Begrenzer(z, 20, 4);
        int64_t kept = 0;
        asked = 0;
        TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t i = 0; i < n; ++i)
                kept += keep(rows[i]) ? 1 : 0;
            asked += n;
            return true;
        });
        benchmark::DoNotOptimize(kept);
    }
    if (asked != 2118760)
        state.SkipWithError("not every row asked");
    state.SetItemsProcessed(state.iterations() * 2118760);
}
BENCHMARK(BM_LimitCriterion)->Unit(benchmark::kMillisecond);

} // namespace
