// The pair step of the preset tips with every 4-number combination of 1..50
// listed (230,300 lines), beside the plain baseline of one pass over the
// 2,118,760 rows reading the five table entries of each row. The pair step
// should stay within a small factor of that pass.
#include "generators/modVorgabetipp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace mv = modVorgabetipp;

// C(n, k) for n = 0..50, k = 0..4
struct Binom {
    uint32_t v[51][5] = {};
    Binom()
    {
        for (int n = 0; n <= 50; ++n) {
            v[n][0] = 1;
            for (int k = 1; k <= 4; ++k)
                v[n][k] = n == 0 ? 0 : v[n - 1][k - 1] + v[n - 1][k];
        }
    }
};

const mv::Kombinationsdatei& AlleVierer()
{
    static const mv::Kombinationsdatei d = [] {
        mv::Kombinationsdatei out;
        const auto tabelle = *mv::Kombinationen(mv::Wahlzahlen(""), 4, 1);
        for (const auto& t : tabelle) {
            out.zeilen.push_back(t);
            out.mengen.push_back(*mv::ZeilenMenge(t));
        }
        return out;
    }();
    return d;
}

void BM_FiveEntriesPerRowBaseline(benchmark::State& state)
{
    static const Binom b;
    const auto& C = b.v;
    std::vector<uint32_t> table(230300, 1);
    uint64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int a = 1; a <= 46; ++a)
            for (int bb = a + 1; bb <= 47; ++bb)
                for (int c = bb + 1; c <= 48; ++c)
                    for (int d = c + 1; d <= 49; ++d)
                        for (int e = d + 1; e <= 50; ++e)
                            sum += table[C[a - 1][1] + C[bb - 1][2] + C[c - 1][3] + C[d - 1][4]] +
                                   table[C[a - 1][1] + C[bb - 1][2] + C[c - 1][3] + C[e - 1][4]] +
                                   table[C[a - 1][1] + C[bb - 1][2] + C[d - 1][3] + C[e - 1][4]] +
                                   table[C[a - 1][1] + C[c - 1][2] + C[d - 1][3] + C[e - 1][4]] +
                                   table[C[bb - 1][1] + C[c - 1][2] + C[d - 1][3] + C[e - 1][4]];
        benchmark::DoNotOptimize(sum);
    }
    // five entries of every row read
    if (sum != 5ull * mv::kZeilen)
        state.SkipWithError("not every row read");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * mv::kZeilen);
}

void BM_PairStepAllQuadruples(benchmark::State& state)
{
    const auto& d = AlleVierer();
    std::vector<uint8_t> marken;
    std::optional<int64_t> paare;
    for (auto _ : state) {
        marken.assign(static_cast<size_t>(mv::kZeilen) + 1, 0);
        paare = mv::MarkierePaare(d, marken);
        benchmark::DoNotOptimize(paare);
    }
    // with every quadruple listed, two of any row's five make it whole
    if (!paare || mv::ZaehleMarken(marken) != mv::kZeilen)
        state.SkipWithError("not every row marked");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * mv::kZeilen);
}

} // namespace

BENCHMARK(BM_FiveEntriesPerRowBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairStepAllQuadruples)->Unit(benchmark::kMillisecond);
