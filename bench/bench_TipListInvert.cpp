// Inverting a list of 1,500,000 distinct combinations in mixed order beside
// its plain baseline in the same run: the list streamed once plus the
// complement's 618,760 rows written once.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "core/TipListInvert.h"
#include "core/TipListStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int64_t kRows = 1500000;
// This difference is the size of the complement only because the list's rows are distinct:
// 2,118,760 - 1,500,000 = 618,760. A repeated row in the list would leave more combinations
// missing than this.
constexpr int64_t kComplement = 2118760 - kRows;

const BenchFolder& Folder()
{
    static const BenchFolder folder("invert");
    return folder;
}

const std::string& List()
{
    // Built at the first call and kept, so both benchmarks read the same file and making it falls
    // outside their timed loops.
    static const std::string path = [] {
        std::vector<TippSatz> rows = AllRows();
        // The fixed seed gives the same mixed order in each run of one build. All rows are
        // shuffled before the cut, so the first kRows are drawn from the whole range and not just
        // from the front of AllRows().
        std::mt19937 rng(2022);
        std::shuffle(rows.begin(), rows.end(), rng);
        const std::string p = Folder().dir + "/Liste.qxt";
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(rows.data(), sizeof(TippSatz), static_cast<size_t>(kRows), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_InvertTipList(benchmark::State& state)
{
    const std::string& list = List();
    const std::string out = TipListInvert::InvertedPath(list);
    for (auto _ : state) {
        const auto r = TipListInvert::InvertTipList(list, out);
        // A failed run and a wrong row count both end up here, since either gives a number other
        // than 618,760.
        if (r.rows != kComplement)
            state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.rows);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}
BENCHMARK(BM_InvertTipList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain baseline: every row of the list touched once, and the bytes of
// the complement written to a new file once.
void BM_StreamListAndWriteComplement(benchmark::State& state)
{
    const std::string& list = List();
    const std::string out = Folder().dir + "/plain.tmp";
    int64_t written = 0;
    for (auto _ : state) {
        // The sum gives the loop over the rows a result, which DoNotOptimize later keeps from
        // being dropped together with the reads.
        int64_t sum = 0, read = 0;
        TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t k = 0; k < n; ++k)
                sum += rows[k].Zahlen[0];
            read += n;
            return true;
        });
        if (!Handled(state, "rows streamed", read, kRows))
            break;
        int64_t left = kComplement;
        // Each call fills at most cap rows and takes them off left. Once left reaches 0 the
        // callback returns 0, so the calls together hand out exactly kComplement rows.
        const int64_t n = TipListStream::WriteRows(out, [&](TippSatz* buf, int64_t cap) {
            const int64_t k = std::min(cap, left);
            // Empty rows are enough here: the baseline measures writing that many bytes, not
            // working out which combinations are missing.
            std::fill(buf, buf + k, TippSatz{});
            left -= k;
            return k;
        });
        benchmark::DoNotOptimize(sum);
        written = n;
    }
    if (written != kComplement)
        state.SkipWithError("the complement was not written whole");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}
BENCHMARK(BM_StreamListAndWriteComplement)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
