// The Euro-number editor over the full list of 2,118,760 rows: every pair of
// three ticked numbers in turn ("fortlaufend") written through the work copy,
// against the plain safe rewrite of the same 50,850,240 bytes (read, work
// file, flush, rename) in the same run.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "SafeRewrite.h"
#include "core/Records.h"
#include "generators/modSternEditor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace se = modSternEditor;

namespace {

constexpr int64_t kRows = 2118760;

BenchFolder& folder()
{
    static BenchFolder f("euro");
    return f;
}

const std::string& List()
{
    static const std::string path = [] {
        std::string p = folder().dir + "/LISTE.qxt";
        std::vector<TippSatz> rows = AllRows();
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(rows.data(), sizeof(TippSatz), rows.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

// Baseline: the plain safe rewrite of the list's bytes.
void BM_SafeRewriteOfTheListBytes(benchmark::State& state)
{
    const std::string& p = List();
    const std::string work = p + ".plain";
    for (auto _ : state)
        if (!Handled(state, "bytes rewritten", SafeRewrite(p, work), kRows * 24))
            break;
    state.SetBytesProcessed(state.iterations() * kRows * 24);
}
BENCHMARK(BM_SafeRewriteOfTheListBytes)->Unit(benchmark::kMillisecond);

void BM_EuroNumbersInTurn(benchmark::State& state)
{
    const std::string& p = List();
    std::mt19937 gen(1);
    for (auto _ : state) {
        const auto r = se::ReplaceEuroNumbers(p, {2, 5, 9}, 0, se::Mode::Fortlaufend, gen, [](int64_t, int64_t) { return true; });
        if (!r.ok || r.written != kRows)
            state.SkipWithError(r.error.c_str());
    }
    state.SetBytesProcessed(state.iterations() * kRows * 24);
}
BENCHMARK(BM_EuroNumbersInTurn)->Unit(benchmark::kMillisecond);

void BM_SequenceThroughTheWorkCopy(benchmark::State& state)
{
    const std::string& p = List();
    if (!WholeList(state, p, kRows))
        return;
    for (auto _ : state) {
        const auto r = se::InsertSequence(p, "3,8 2,9 4,7 5,10 8,1", 12, [](int64_t, int64_t) { return true; });
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kRows * 24);
}
BENCHMARK(BM_SequenceThroughTheWorkCopy)->Unit(benchmark::kMillisecond);

} // namespace
