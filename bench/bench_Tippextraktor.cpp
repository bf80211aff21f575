// Each kind of split of the full base (2,118,760 rows): the rows marked and
// the split list written, beside the plain baseline of copying the base once.
// Each should stay within 2x of it; the chosen-number split into 12 lists and
// a cascade of step 10 over 2 levels within 3x.
#include "AllRows.h"
#include "BenchFolder.h"
#include "StreamBaseline.h"

#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "tools/modTippSplits.h"
#include "tools/modTippextraktor.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace tx = modTippextraktor;
constexpr int64_t kN = 2118760;

const BenchFolder& Folder()
{
    static const BenchFolder f("tippextraktor");
    // Writes the base once for the whole program. It must follow f, whose path it uses, and the
    // local static makes later calls skip the writing.
    static const bool written = [] {
        WriteAllRows(f.dir + "/Basis.qxt");
        return true;
    }();
    (void)written;
    return f;
}

void BM_CopyBaseBaseline(benchmark::State& state)
{
    const auto& f = Folder();
    // The copy goes to a name of its own, which leaves the base whole for the splits that read it
    // afterwards.
    CopyListOnce(state, f.dir + "/Basis.qxt", f.dir + "/Kopie.qxt");
}
BENCHMARK(BM_CopyBaseBaseline)->Unit(benchmark::kMillisecond);

// The common body of the seven option benchmarks. Both steps are timed: first the marks are set,
// then the marked rows are copied, so the copy depends on the marks of the same iteration.
void Split(benchmark::State& state, const tx::Optionen& o)
{
    const auto& f = Folder();
    std::vector<uint8_t> mark;
    // A base that isn't whole ends the benchmark before the loop, since its times could not be set
    // against the baseline.
    if (!WholeList(state, f.dir + "/Basis.qxt"))
        return;
    for (auto _ : state) {
        if (tx::MarkiereOptionen(f.dir + "/Basis.qxt", kN, o, mark, {}) != tx::Ende::Fertig) {
            state.SkipWithError("split failed");
            break;
        }
        const int64_t copied = tx::KopiereMarkierte(f.dir + "/Basis.qxt", f.dir + "/Split.qxt", mark, 1, {});
        // Only a negative result means that writing failed. A count of 0 passes here and is then
        // held against the number of marks.
        if (copied < 0) {
            state.SkipWithError("the split list was not written");
            break;
        }
        // Two checks on one split: as many rows copied as marks set, and a mark vector one entry
        // longer than the base has rows, 2,118,761 for 2,118,760.
        if (!Handled(state, "rows in the split list", copied, Marked(mark)) || !Handled(state, "marks", static_cast<int64_t>(mark.size()), kN + 1))
            break;
    }
}

tx::Optionen Option(int i)
{
    // Turns on the one switch i and fills in the parameters for every kind of split, so the
    // benchmarks differ in nothing but the switch.
    tx::Optionen o;
    o.an[static_cast<size_t>(i)] = true;
    o.block = {1000, 10000, 1};
    o.k = 3;
    o.f = 1;
    o.d = 10000;
    o.g = 1;
    return o;
}

void BM_SplitBlock(benchmark::State& s) { Split(s, Option(0)); }
void BM_SplitStep(benchmark::State& s) { Split(s, Option(1)); }
void BM_SplitDivisor(benchmark::State& s) { Split(s, Option(2)); }
void BM_SplitRowParity(benchmark::State& s) { Split(s, Option(3)); }
void BM_SplitIndexParity(benchmark::State& s) { Split(s, Option(5)); }
void BM_SplitPrimeIndex(benchmark::State& s) { Split(s, Option(7)); }
void BM_SplitFibonacciIndex(benchmark::State& s) { Split(s, Option(8)); }
BENCHMARK(BM_SplitBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitDivisor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitRowParity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitIndexParity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitPrimeIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitFibonacciIndex)->Unit(benchmark::kMillisecond);

void BM_SplitRandomHalf(benchmark::State& state)
{
    const auto& f = Folder();
    std::vector<uint8_t> mark;
    for (auto _ : state) {
        // kN is even, so half of it is exactly 1,059,380 rows. The marks are drawn anew in each
        // iteration, and the drawing is part of the time.
        tx::MarkiereZufall(kN, kN / 2, mark, [] { return vb::Rnd(); }, {});
        // Comparing with the exact half also catches a failed copy, as a negative result differs
        // from it too.
        if (tx::KopiereMarkierte(f.dir + "/Basis.qxt", f.dir + "/Split.qxt", mark, 1, {}) != kN / 2) {
            state.SkipWithError("the split list is not half the base");
            break;
        }
    }
}
BENCHMARK(BM_SplitRandomHalf)->Unit(benchmark::kMillisecond);

// the rest list of a split: the other rows, with the companion file
void BM_RestOfBlockSplit(benchmark::State& state)
{
    const auto& f = Folder();
    std::vector<uint8_t> mark;
    // The marks are set once before the loop, so unlike in Split only the writing of the list is
    // timed.
    tx::MarkiereOptionen(f.dir + "/Basis.qxt", kN, Option(0), mark, {});
    for (auto _ : state) {
        const int64_t rest = tx::SchreibeRest(f.dir + "/Basis.qxt", f.dir + "/Basis-01.qxt", mark, {});
        // An empty rest counts as a failure here, because this split is expected to leave rows
        // over.
        if (rest <= 0) {
            state.SkipWithError("the rest list was not written");
            break;
        }
        // The split and its rest must add up to the base: with m rows marked, the rest has to hold
        // 2,118,760 - m.
        if (!Handled(state, "rows in the rest list", rest, kN - Marked(mark)))
            break;
    }
}
BENCHMARK(BM_RestOfBlockSplit)->Unit(benchmark::kMillisecond);

void BM_ChosenNumbers12(benchmark::State& state)
{
    const auto& f = Folder();
    if (!WholeList(state, f.dir + "/Basis.qxt"))
        return;
    // The whole split into 12 lists is one call, so its time is compared with a single copy of the
    // base. Success is read from ende in the result.
    for (auto _ : state)
        if (tx::WahlzahlSplit(f.dir + "/Basis.qxt", 12, 2, {}).ende != tx::Ende::Fertig)
            state.SkipWithError("split failed");
}
BENCHMARK(BM_ChosenNumbers12)->Unit(benchmark::kMillisecond);

void BM_Cascade10x2(benchmark::State& state)
{
    const auto& f = Folder();
    if (!WholeList(state, f.dir + "/Basis.qxt"))
        return;
    // The 10 is the step and the 2 the number of levels. One iteration covers both levels, as the
    // call returns only when the cascade has ended.
    for (auto _ : state)
        if (tx::KaskadenSplit(f.dir + "/Basis.qxt", 10, 2, false, {}).ende != tx::Ende::Fertig)
            state.SkipWithError("cascade failed");
}
BENCHMARK(BM_Cascade10x2)->Unit(benchmark::kMillisecond);

} // namespace
