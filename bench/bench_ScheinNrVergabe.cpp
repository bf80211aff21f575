// The slip-number editor over the full list of 2,118,760 rows: loading one
// number per slip and saving the numbers into every row, against the plain
// safe rewrite of the same 50,850,240 bytes (work file, flush, rename) in the
// same run; and the repeat check over all 264,845 slips of eight rows.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "SafeRewrite.h"
#include "core/Records.h"
#include "tiplist/modScheinNrVergabe.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
namespace ns = modScheinNrVergabe;

namespace {

constexpr int64_t kRows = 2118760;
constexpr int kTipsPerSlip = 8;

BenchFolder& folder()
{
    static BenchFolder f("slips");
    return f;
}

// Every combination's row with a slip number per eight rows.
const std::string& List()
{
    static const std::string path = [] {
        std::string p = folder().dir + "/liste.qxt";
        std::vector<TippSatz> rows = AllRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].FilterFlags = 1 << 30;
            rows[i].SetScheinNr(ns::Seven(static_cast<long>(i / kTipsPerSlip + 1)));
        }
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
    const std::string tmp = p + ".plain";
    for (auto _ : state)
        if (!Handled(state, "bytes rewritten", SafeRewrite(p, tmp), kRows * 24))
            break;
    state.SetBytesProcessed(state.iterations() * kRows * 24);
}
BENCHMARK(BM_SafeRewriteOfTheListBytes)->Unit(benchmark::kMillisecond);

void BM_LoadSlipNumbers(benchmark::State& state)
{
    const std::string& p = List();
    for (auto _ : state) {
        auto r = ns::LoadSlipNumbers(p, kTipsPerSlip, [](int64_t, int64_t) { return true; });
        if (r.status != ns::LoadResult::Ok || r.numbers.size() != 264845)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(r.numbers.data());
    }
    state.SetBytesProcessed(state.iterations() * kRows * 24);
}
BENCHMARK(BM_LoadSlipNumbers)->Unit(benchmark::kMillisecond);

void BM_SaveSlipNumbers(benchmark::State& state)
{
    const std::string& p = List();
    if (!WholeList(state, p, kRows))
        return;
    std::vector<std::string> numbers(264845);
    for (size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = ns::Seven(static_cast<long>(k + 1));
    for (auto _ : state) {
        auto r = ns::SaveSlipNumbers(p, numbers, kTipsPerSlip, [](int64_t, int64_t) { return true; });
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        state.PauseTiming();
        const int64_t rows = RowsOf(p);
        state.ResumeTiming();
        if (!Handled(state, "rows numbered", rows, kRows))
            break;
    }
    state.SetBytesProcessed(state.iterations() * kRows * 24);
}
BENCHMARK(BM_SaveSlipNumbers)->Unit(benchmark::kMillisecond);

void BM_RepeatCheckOfAllSlips(benchmark::State& state)
{
    std::vector<std::string> numbers(264845);
    std::mt19937 gen(3);
    ns::RandomNumbers(numbers, gen);
    // the work named: the answer a plain set gives
    const bool different = std::set<std::string>(numbers.begin(), numbers.end()).size() == numbers.size();
    for (auto _ : state) {
        const bool answer = ns::AllDifferent(numbers);
        benchmark::DoNotOptimize(answer);
        if (answer != different) {
            state.SkipWithError("the check gave another answer than the plain set");
            break;
        }
    }
}
BENCHMARK(BM_RepeatCheckOfAllSlips)->Unit(benchmark::kMillisecond);

} // namespace
