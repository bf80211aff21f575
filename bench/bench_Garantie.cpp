// Guarantee ratios over whole systems: the overall table of the diagonal
// system of 50 numbers in 50 rows against the base list read as a row file
// (2,118,760 rows, the same 2,368,660 cases), and a random 1,000-row system
// on 35 numbers with every outcome on its own line against one line per
// highest score.
#include "AllRows.h"
#include "BenchFolder.h"
#include "systems/modGarantieBerechnung.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

namespace g = modGarantieBerechnung;

namespace {

BenchFolder& folder()
{
    static BenchFolder f("garantie");
    return f;
}

std::vector<g::Row> Diagonal50()
{
    std::vector<g::Row> rows;
    for (int r = 1; r <= 50; ++r) {
        g::Row row{};
        int k = 0;
        for (int s : {1, 2, 4, 14, 21})
            row[static_cast<size_t>(k++)] = static_cast<uint8_t>((s + r - 2) % 50 + 1);
        rows.push_back(row);
    }
    return rows;
}

// the lines of the overall table of a computation that went to its end
size_t garantieLines(const g::Result& r)
{
    size_t lines = 0;
    if (!r.stopped && !r.tables.empty())
        for (const auto& b : r.tables[0].blocks)
            lines += b.groups.size();
    return lines;
}

void garantieCheck(benchmark::State& state, size_t lines)
{
    if (lines == 0)
        state.SkipWithError("no guarantee table");
}

void BM_Garantie_Diagonal50(benchmark::State& state)
{
    const auto rows = Diagonal50();
    size_t patterns = 0;
    for (auto _ : state) {
        auto r = g::Compute(rows, {0, false});
        benchmark::DoNotOptimize(r);
        patterns = garantieLines(r);
    }
    garantieCheck(state, patterns);
}
BENCHMARK(BM_Garantie_Diagonal50)->Unit(benchmark::kMillisecond);

void BM_Garantie_BaseList(benchmark::State& state)
{
    const std::string path = folder().dir + "/5aus50.qxt";
    {
        const auto all = AllRows();
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(all.data()), static_cast<std::streamsize>(all.size() * sizeof(TippSatz)));
    }
    for (auto _ : state) {
        const g::ReadOutcome in = g::ReadSystem(path);
        if (!in.ok || in.rows.size() != 2118760) {
            state.SkipWithError("the base list was not read whole");
            break;
        }
        auto r = g::Compute(in.rows, {0, false});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Garantie_BaseList)->Unit(benchmark::kMillisecond);

std::vector<g::Row> Random1000()
{
    std::mt19937 rng(35);
    std::vector<int> pool;
    for (int n = 1; n <= 35; ++n)
        pool.push_back(n);
    std::vector<g::Row> rows;
    for (int i = 0; i < 1000; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        rows.push_back({static_cast<uint8_t>(pool[0]), static_cast<uint8_t>(pool[1]), static_cast<uint8_t>(pool[2]),
                        static_cast<uint8_t>(pool[3]), static_cast<uint8_t>(pool[4])});
    }
    return rows;
}

void BM_Garantie_Random1000(benchmark::State& state)
{
    const auto rows = Random1000();
    const int mode = static_cast<int>(state.range(0));
    size_t patterns = 0;
    for (auto _ : state) {
        auto r = g::Compute(rows, {mode, false});
        patterns = garantieLines(r);
        benchmark::DoNotOptimize(r);
    }
    garantieCheck(state, patterns);
    state.counters["lines"] = static_cast<double>(patterns);
}
BENCHMARK(BM_Garantie_Random1000)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
