// The full system of 50 numbers (2,118,760 rows) written as a new list, and
// 1,000,000 random rows over 50 numbers, each against its plain baseline in
// the same run: the safe rewrite of the same bytes (work file, flush,
// rename), and for the random rows also 1,000,000 shuffles of 50 numbers.
#include "BenchFolder.h"
#include "Handled.h"
#include "SafeRewrite.h"
#include "core/Globals.h"
#include "core/Records.h"
#include "systems/ModTippAufbauen.h"
#include "tiplist/Document.h"
#include "systems/Zahlenauswahl.h"
#include "systems/modZufallsreihen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

BenchFolder& folder()
{
    static BenchFolder f("systems");
    return f;
}

// the run said it was done and left a list of `rows` rows at `path`
void systemsCheck(benchmark::State& state, bool done, const std::string& path, int64_t rows)
{
    std::error_code ec;
    if (!done || fs::file_size(path, ec) != static_cast<uintmax_t>(rows) * 24 || ec)
        state.SkipWithError(("no list of " + std::to_string(rows) + " rows at " + path).c_str());
}

// A file of `rows` records to rewrite for the baselines.
std::string Bytes(int64_t rows)
{
    const std::string path = folder().dir + "/bytes" + std::to_string(rows);
    if (!fs::exists(path)) {
        std::ofstream f(path, std::ios::binary);
        std::vector<char> block(24 * 16384, 1);
        for (int64_t left = rows * 24; left > 0; left -= static_cast<int64_t>(block.size()))
            f.write(block.data(), std::min<int64_t>(left, static_cast<int64_t>(block.size())));
    }
    return path;
}

void BM_Vollsystem50(benchmark::State& state)
{
    const Zahlenwahl wahl(Zahlenauswahl::Aufsteigend(), "");
    const std::string target = folder().dir + "/voll.qxt";
    ModTippAufbauen::Anzeige a;
    bool done = true;
    for (auto _ : state)
        done = done && ModTippAufbauen::BuildVollsystem(tiplist::Document::Instance(), a, target, wahl) ==
                           ModTippAufbauen::Ergebnis::Fertig;
    systemsCheck(state, done, target, 2118760);
    state.counters["rows"] = static_cast<double>(SizeOf(target) / 24);
}

void BM_Vollsystem50_Baseline(benchmark::State& state)
{
    const std::string src = Bytes(2118760), target = folder().dir + "/plain.qxt";
    for (auto _ : state) {
        SafeRewrite(src, target + ".work", target);
    }
    systemsCheck(state, true, target, 2118760);
}

void BM_Zufallstipps1M(benchmark::State& state)
{
    const Zahlenwahl wahl(Zahlenauswahl::Aufsteigend(), "");
    const std::string list = folder().dir + "/zufall.qxt";
    ModTippAufbauen::Anzeige a;
    uint64_t seed = 1;
    bool done = true;
    for (auto _ : state)
        done = done &&
               modZufallsreihen::WriteRandomRows(a, list, wahl, 1000000, seed++) == ModTippAufbauen::Ergebnis::Fertig;
    systemsCheck(state, done, list, 1000000);
}

void BM_Zufallstipps1M_Baseline(benchmark::State& state)
{
    const std::string src = Bytes(1000000), target = folder().dir + "/plain1m.qxt";
    std::mt19937_64 gen(1);
    std::array<uint8_t, 50> z;
    for (int i = 0; i < 50; ++i)
        z[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i)
            std::shuffle(z.begin(), z.end(), gen);
        benchmark::DoNotOptimize(z);
        SafeRewrite(src, target + ".work", target);
    }
    systemsCheck(state, true, target, 1000000);
}

} // namespace

BENCHMARK(BM_Vollsystem50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Vollsystem50_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Zufallstipps1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Zufallstipps1M_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
