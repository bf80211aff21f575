// The hit analysis of all 2,118,760 rows against the whole draw history, for
// 1,000 and for 4,000 draws, beside the plain baseline of streaming the list
// once. The two analyses should cost about the same: a row costs its 31
// subset look-ups, not one comparison per draw.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "StreamBaseline.h"
#include "core/TipListStream.h"
#include "core/modTrefferzaehlung.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const BenchFolder& Folder()
{
    static const BenchFolder folder("treffer");
    return folder;
}

const std::string& FullList()
{
    static const std::string path = WriteAllRows(Folder().dir + "/alle.qxt");
    return path;
}

// Draws spread over the whole number range, fixed for every run.
std::vector<modTrefferzaehlung::Zahlenmenge> Draws(int n)
{
    std::vector<modTrefferzaehlung::Zahlenmenge> out;
    uint32_t s = 2022;
    while (static_cast<int>(out.size()) < n) {
        modTrefferzaehlung::Zahlenmenge m = 0;
        int k = 0;
        while (k < 5) {
            s = s * 1103515245u + 12345u;
            const int z = 1 + static_cast<int>((s >> 16) % 50);
            if (!(m >> z & 1)) {
                m |= modTrefferzaehlung::Zahlenmenge{1} << z;
                ++k;
            }
        }
        out.push_back(m);
    }
    return out;
}

void BM_StreamListBaseline(benchmark::State& state)
{
    StreamListOnce(state, FullList());
}

void BM_AnalyseWholeHistory(benchmark::State& state)
{
    const std::string& list = FullList();
    const auto draws = Draws(static_cast<int>(state.range(0)));
    modTrefferzaehlung::Treffertabelle table;
    for (auto _ : state) {
        const modTrefferzaehlung::Teilmengenzaehler z(draws);
        if (!modTrefferzaehlung::AnalyseListe(list, z, table)) {
            state.SkipWithError("the analysis failed");
            break;
        }
        if (!Handled(state, "rows analysed", static_cast<int64_t>(table.rows.size()), kAlleReihen))
            break;
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

} // namespace

BENCHMARK(BM_StreamListBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyseWholeHistory)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
