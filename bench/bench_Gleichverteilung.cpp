// Loading a full base (2,118,760 rows, 50 chosen numbers, no bank numbers)
// into the candidate file and writing its rest list, each beside the plain
// baseline of copying the base once. Both should stay within 2x of it.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "StreamBaseline.h"

#include "core/TipListStream.h"
#include "generators/modGleichverteilung.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace gv = modGleichverteilung;

// Both lists are made on the first call and kept for the whole run. The benchmarks call this ahead
// of their timed loops, so writing the lists is not measured.
const BenchFolder& Folder()
{
    static const BenchFolder f("gleichverteilung");
    // The lambda runs once, when this static is initialised. It has to stand after f, because it
    // writes into that directory.
    static const bool written = [] {
        WriteAllRows(f.dir + "/Basis.qxt");
        const std::vector<TippSatz> alle = AllRows();
        // A short target list: the first ten rows of the base itself.
        const std::vector<TippSatz> ziel(alle.begin(), alle.begin() + 10);
        FILE* out = std::fopen((f.dir + "/Ziel.qxt").c_str(), "wb");
        std::fwrite(ziel.data(), sizeof(TippSatz), ziel.size(), out);
        std::fclose(out);
        return true;
    }();
    (void)written;
    return f;
}

gv::Auswahl Alle50()
{
    gv::Auswahl a;
    for (int z = 1; z <= 50; ++z)
        a.zahlen.push_back(z);
    return a;
}

void BM_CopyBaseBaseline(benchmark::State& state)
{
    const auto& f = Folder();
    CopyListOnce(state, f.dir + "/Basis.qxt", f.dir + "/Kopie.qxt");
}
BENCHMARK(BM_CopyBaseBaseline)->Unit(benchmark::kMillisecond);

void BM_LoadBase(benchmark::State& state)
{
    const auto& f = Folder();
    // Declared outside the loop, so each pass loads into the object the pass before has filled.
    gv::Basis b;
    if (!WholeList(state, f.dir + "/Basis.qxt"))
        return;
    for (auto _ : state) {
        const auto r = gv::LoadBase(f.dir + "/Basis.qxt", f.dir + "/Ziel.qxt", Alle50(), b);
        if (r.ablehnung != gv::Ablehnung::Keine)
            state.SkipWithError("load refused");
    }
}
BENCHMARK(BM_LoadBase)->Unit(benchmark::kMillisecond);

void BM_WriteRestOfBase(benchmark::State& state)
{
    const auto& f = Folder();
    gv::Basis b;
    if (!WholeList(state, f.dir + "/Basis.qxt"))
        return;
    // Loaded once ahead of the loop, so that only writing the rest list is timed.
    gv::LoadBase(f.dir + "/Basis.qxt", f.dir + "/Ziel.qxt", Alle50(), b);
    for (auto _ : state) {
        const auto r = gv::WriteRestOfBase(b, f.dir + "/Ziel.qxt");
        if (r.status != gv::RestErgebnis::Ok) {
            state.SkipWithError("no rest list");
            break;
        }
        // Deleting the results is kept off the clock, and the next pass does not meet the files of
        // this one.
        state.PauseTiming();
        std::remove(r.path.c_str());
        // Swaps a four-character ending for the companion's: "Rest.qxt" keeps its first 4 of 8
        // characters and becomes "Rest.ini".
        std::remove((r.path.substr(0, r.path.size() - 4) + ".ini").c_str());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteRestOfBase)->Unit(benchmark::kMillisecond);

} // namespace
