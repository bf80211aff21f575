// The 2-combination listing: the pair table of the base list split into 100
// packs (every pair set built from the files) beside streaming the same 100
// files once, and Beste 2 over the 100 packs' sets. The table should cost at
// most twice the plain pass, Beste 2 less than that.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "analysis/tiprowcompare/modZweierListing.h"
#include "core/TipListStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const BenchFolder& Folder()
{
    static const BenchFolder folder("zweierlisting");
    return folder;
}

// Basis(0001).qxt .. Basis(0100).qxt, consecutive parts of the base list
const std::vector<std::string>& Packs()
{
    static const std::vector<std::string> paths = [] {
        const std::vector<TippSatz> all = AllRows();
        std::vector<std::string> out;
        const size_t per = (all.size() + 99) / 100;
        for (size_t k = 0; k < 100; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "/Basis(%04zu).qxt", k + 1);
            out.push_back(Folder().dir + name);
            const size_t from = k * per, to = std::min(all.size(), from + per);
            FILE* f = std::fopen(out.back().c_str(), "wb");
            std::fwrite(all.data() + from, sizeof(TippSatz), to - from, f);
            std::fclose(f);
        }
        out.emplace_back();  // the spare entry
        return out;
    }();
    return paths;
}

// The packs together hold the whole base list.
bool packsWhole(benchmark::State& state)
{
    int64_t rows = 0;
    for (const std::string& p : Packs())
        if (!p.empty())
            rows += RowsOf(p);
    return Handled(state, "rows of the packs", rows, kAlleReihen);
}

void BM_StreamPacksBaseline(benchmark::State& state)
{
    const auto& packs = Packs();
    int64_t read = 0;
    for (auto _ : state) {
        int64_t sum = 0;
        read = 0;
        for (const std::string& p : packs)
            if (!p.empty())
                TipListStream::ReadBlocks(p, [&](const TippSatz* rows, int64_t n, int64_t) {
                    for (int64_t k = 0; k < n; ++k)
                        sum += rows[k].Zahlen[0];
                    read += n;
                    return true;
                });
        benchmark::DoNotOptimize(sum);
    }
    if (read != 2118760)
        state.SkipWithError("not every row read");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

void BM_PairTable(benchmark::State& state)
{
    const auto& packs = Packs();
    if (!packsWhole(state))
        return;
    int lists = 0, columns = 0;
    for (auto _ : state) {
        modZweierListing::Tabelle t;
        t.Aufbauen(packs);
        benchmark::DoNotOptimize(t.Neuzaehlen());
        lists = t.geladen;
        columns = t.Spalten();
    }
    // a column for each of the 100 packs, each read
    if (lists != 100 || columns != 100)
        state.SkipWithError("not every pack in the table");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

void BM_BesteZwei(benchmark::State& state)
{
    if (!packsWhole(state))
        return;
    modZweierListing::Tabelle t;
    t.Aufbauen(Packs());
    t.Neuzaehlen();
    std::string beste;
    for (auto _ : state) {
        beste = t.BesteZwei();
        benchmark::DoNotOptimize(beste);
    }
    // consecutive parts of one list share pairs: two of them are named
    if (beste.empty())
        state.SkipWithError("no two lists found");
}

BENCHMARK(BM_StreamPacksBaseline)->Unit(benchmark::kMillisecond);
// wall time: the lists are read on worker threads
BENCHMARK(BM_PairTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BesteZwei)->Unit(benchmark::kMillisecond);

} // namespace
