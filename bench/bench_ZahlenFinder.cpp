// The number finder's scoring over a long draw history: every part on, the
// period's draws read once. The baseline reads the same draw records into
// memory, so the scoring's cost shows as a ratio to one plain read. The
// step list of 104 end draws and one optimiser pass over 104 periods (the
// largest range a run takes without asking) are measured against it too.
#include "BenchFolder.h"
#include "Handled.h"

#include "analysis/modOptimierer.h"
#include "analysis/modStepliste.h"
#include "analysis/modZahlenFinder.h"
#include "core/RecordFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

namespace zf = modZahlenFinder;

// Weekly made-up draws from 1996 on, as many as asked.
const std::string& drawFile(int n)
{
    static BenchFolder folder("zahlenfinder");
    static std::string path;
    static int made = 0;
    if (made != n) {
        path = folder.dir + "/QX" + std::to_string(n) + ".dat";
        std::ofstream f(path, std::ios::binary);
        auto tag = std::chrono::sys_days{std::chrono::year{1996} / 1 / 5};
        uint32_t x = 12345;
        for (int i = 0; i < n; ++i, tag += std::chrono::days{7}) {
            ZiehungSatz z;
            const std::chrono::year_month_day d{tag};
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02u.%02u.%04d", static_cast<unsigned>(d.day()),
                          static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
            z.SetDatum(buf);
            bool used[51] = {};
            for (auto& v : z.Zahlen) {
                do {
                    x = x * 1103515245u + 12345u;
                    v = static_cast<uint8_t>((x >> 16) % 50 + 1);
                } while (used[v]);
                used[v] = true;
            }
            f.write(reinterpret_cast<const char*>(&z), sizeof z);
        }
        made = n;
    }
    return path;
}

std::vector<ZiehungSatz> readAll(const std::string& path)
{
    RecordFile<ZiehungSatz> f(path, true);
    std::vector<ZiehungSatz> d(static_cast<size_t>(f.Count()));
    f.ReadBlock(1, d.data(), static_cast<int64_t>(d.size()));
    return d;
}

// The draw file holds every draw asked for: a cut one scores a shorter history.
bool allDraws(benchmark::State& state, const std::string& path)
{
    return Handled(state, "draws", static_cast<int64_t>(readAll(path).size()), state.range(0));
}

void BM_ReadDraws(benchmark::State& state)
{
    const std::string& path = drawFile(static_cast<int>(state.range(0)));
    size_t read = 0;
    for (auto _ : state) {
        const auto d = readAll(path);
        read = d.size();
        benchmark::DoNotOptimize(d.data());
    }
    if (read != static_cast<size_t>(state.range(0)))
        state.SkipWithError("not every draw read");
}
BENCHMARK(BM_ReadDraws)->Arg(1500)->Arg(6000)->Unit(benchmark::kMicrosecond);

void BM_Wertung(benchmark::State& state)
{
    const std::string& path = drawFile(static_cast<int>(state.range(0)));
    if (!allDraws(state, path))
        return;
    zf::Parameter p;
    p.ranking.fill(true);
    for (auto& r : p.punkte)
        r = {"05", "04", "03", "02", "01"};
    p.letzteX = true;
    p.x = "8";
    p.w = "1";
    p.push = {"1", "1", "1", "1", "1", "1"};
    p.quotenSortiert = true;
    int32_t scored = 0;
    for (auto _ : state) {
        const auto d = readAll(path);
        const zf::Ergebnis e = zf::WertungBerechnen(p, {d, 1, static_cast<int32_t>(d.size()), "01.01.2030"});
        benchmark::DoNotOptimize(e.list3.data());
        scored = 0;
        for (size_t z = 1; z < e.wertung.size(); ++z)
            scored += e.wertung[z] != 0;
    }
    // every part on over hundreds of draws: no number goes without points
    if (scored != 50)
        state.SkipWithError("not every number scored");
}
BENCHMARK(BM_Wertung)->Arg(1500)->Arg(6000)->Unit(benchmark::kMicrosecond);

// Every end draw of the range scored: nothing cached.
void BM_Stepliste(benchmark::State& state)
{
    const std::string& path = drawFile(static_cast<int>(state.range(0)));
    if (!allDraws(state, path))
        return;
    zf::Parameter p;
    for (auto& r : p.punkte)
        r = {"0", "0", "0", "0", "0"};
    int scored = 0;
    for (auto _ : state) {
        const auto d = readAll(path);
        const auto n = static_cast<int32_t>(d.size());
        const auto e = modStepliste::Bauen(p, d, 1, modStepliste::BereichVon(n, 104), "");
        benchmark::DoNotOptimize(e.text.data());
        scored = e.gewertet;
    }
    if (scored != 104)
        state.SkipWithError("not every end draw scored");
}
BENCHMARK(BM_Stepliste)->Arg(1500)->Unit(benchmark::kMillisecond);

// One pass: the 104 rankings of the week, 120 combinations, 104 periods
// against 104 draws as masks.
void BM_OptimiererPass(benchmark::State& state)
{
    const std::string& path = drawFile(static_cast<int>(state.range(0)));
    if (!allDraws(state, path))
        return;
    const auto kombis = modOptimierer::KombiZeilen("50,40,30,20,10");
    size_t counted = 0;
    for (auto _ : state) {
        const auto d = readAll(path);
        const int w = static_cast<int>(d.size());
        modOptimierer::Pass p;
        p.rankings = modOptimierer::Rankings(2, d, 104, "");
        p.standard.resize(104);
        for (const std::string& k : kombis) {
            std::array<int32_t, 5> punkte{};
            int g = 0;
            for (char c : k)
                if (c == ',')
                    ++g;
                else
                    punkte[static_cast<size_t>(g)] = punkte[static_cast<size_t>(g)] * 10 + (c - '0');
            p.punkte.push_back(punkte);
        }
        for (int l = 1; l <= 104; ++l)
            p.ziehungen.push_back(modOptimierer::Maske(d[static_cast<size_t>(w - l - 1)]));
        p.ziel = {25, false};
        const auto hits = modOptimierer::Trefferzahlen(p);
        benchmark::DoNotOptimize(hits);
        counted = hits ? hits->size() : 0;
    }
    // a count for each combination
    if (counted != kombis.size())
        state.SkipWithError("not every combination counted");
}
BENCHMARK(BM_OptimiererPass)->Arg(1500)->Unit(benchmark::kMillisecond);

} // namespace
