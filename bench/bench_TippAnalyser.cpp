// The tip analyser over a full list of 2,118,760 rows: counting every IdNr
// beside the plain baseline of streaming the list once, and the listing of
// the range 0-0 (every combination the list lacks) with its sorts.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "core/TipListStream.h"
#include "tools/modTippAnalyser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace ta = modTippAnalyser;

const BenchFolder& Folder()
{
    static const BenchFolder folder("analyser");
    return folder;
}

const std::string& FullList()
{
    static const std::string path = WriteAllRows(Folder().dir + "/alle.qxt");
    return path;
}

void BM_StreamListBaseline(benchmark::State& state)
{
    const std::string& list = FullList();
    for (auto _ : state) {
        int64_t sum = 0, read = 0;
        TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t k = 0; k < n; ++k)
                sum += rows[k].IdNr;
            read += n;
            return true;
        });
        benchmark::DoNotOptimize(sum);
        if (!Handled(state, "rows streamed", read, kAlleReihen))
            break;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

void BM_CountFullList(benchmark::State& state)
{
    const std::string& list = FullList();
    if (!WholeList(state, list))
        return;
    for (auto _ : state) {
        ta::Zaehlung z;
        if (!ta::Zaehle(list, z)) {
            state.SkipWithError("the count failed");
            break;
        }
        benchmark::DoNotOptimize(z.maximum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

// A list holding three rows: the range 0-0 lists 2,118,757 combinations.
void BM_ListMissingAndSort(benchmark::State& state)
{
    ta::Zaehlung z;
    z.anzahl.assign(ta::kMaxIdNr + 1, 0);
    z.anzahl[1] = z.anzahl[77] = z.anzahl[2118760] = 1;
    z.maximum = 1;
    ta::Listung l;
    for (auto _ : state) {
        l.Fuelle(z, ta::LeseBereich("0-0"));
        l.Sortiere(ta::Listung::Spalte::IdNr, true);
        l.Sortiere(ta::Listung::Spalte::Anzahl, false);
        benchmark::DoNotOptimize(l.Eintraege().data());
    }
    // every IdNr but the three counted ones is missing
    if (l.Eintraege().size() != 2118757)
        state.SkipWithError("not every missing row listed");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118757);
}

} // namespace

BENCHMARK(BM_StreamListBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountFullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListMissingAndSort)->Unit(benchmark::kMillisecond);
