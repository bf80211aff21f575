// The tip-row comparison over all 2,118,760 rows: against 2,000 draws beside
// the plain count that compares every row with every draw, against the list
// itself as pseudo draws beside streaming both files once, and the loading
// of the list into the window beside streaming it once.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "analysis/tiprowcompare/TipRowTable.h"
#include "core/Klassenzaehler.h"
#include "core/TipListStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace tr = tiprowcompare;

constexpr int32_t kAlle = 2118760;
using modTrefferzaehlung::Zahlenmenge;

const BenchFolder& Folder()
{
    static const BenchFolder folder("tiprows");
    return folder;
}

std::string writeAll(const std::string& name)
{
    const std::string p = Folder().dir + "/" + name;
    static const std::vector<TippSatz> rows = AllRows();
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(rows.data(), sizeof(TippSatz), rows.size(), f);
    std::fclose(f);
    return p;
}

const std::string& FullList()
{
    static const std::string path = writeAll("alle.qxt");
    return path;
}

const std::string& PseudoList()
{
    static const std::string path = writeAll("pseudo.qxt");
    return path;
}

const tr::TipRowTable& Loaded()
{
    static const tr::TipRowTable t = [] {
        tr::TipRowTable x;
        x.Load(FullList());
        return x;
    }();
    return t;
}

std::vector<Zahlenmenge> Draws(int n)
{
    std::vector<Zahlenmenge> out;
    uint32_t s = 2022;
    while (static_cast<int>(out.size()) < n) {
        Zahlenmenge m = 0;
        while (std::popcount(m) < 5) {
            s = s * 1103515245u + 12345u;
            m |= Zahlenmenge{1} << (1 + (s >> 16) % 50);
        }
        out.push_back(m);
    }
    return out;
}

int64_t streamOnce(const std::string& path)
{
    int64_t sum = 0;
    TipListStream::ReadBlocks(path, [&](const TippSatz* rows, int64_t n, int64_t) {
        for (int64_t k = 0; k < n; ++k)
            sum += rows[k].Zahlen[0];
        return true;
    });
    return sum;
}

void BM_StreamListBaseline(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    FullList();
    for (auto _ : state)
        benchmark::DoNotOptimize(streamOnce(FullList()));
}

void BM_StreamBothFilesBaseline(benchmark::State& state)
{
    if (!WholeList(state, FullList()) || !WholeList(state, PseudoList()))
        return;
    FullList();
    PseudoList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(streamOnce(FullList()));
        benchmark::DoNotOptimize(streamOnce(PseudoList()));
    }
}

// Every row against every draw: one mask, one popcount per pair.
void BM_PlainCount2000DrawsBaseline(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const auto& t = Loaded();
    const auto draws = Draws(2000);
    std::vector<modTrefferzaehlung::Klassen> out(static_cast<size_t>(t.Rows()));
    for (auto _ : state) {
        for (int32_t i = 0; i < t.Rows(); ++i) {
            Zahlenmenge r = 0;
            for (uint8_t z : t.Numbers(i))
                r |= Zahlenmenge{1} << z;
            int32_t c[6] = {};
            for (Zahlenmenge d : draws)
                ++c[std::popcount(r & d)];
            out[static_cast<size_t>(i)] = {c[5], c[4], c[3]};
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Count2000Draws(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    tr::TipRowTable t = Loaded();
    const auto draws = Draws(2000);
    int32_t after = 0;
    for (auto _ : state) {
        const modTrefferzaehlung::Klassenzaehler z(draws);
        after = tr::CountRows(t, z, false, 1, tr::CountInterval(t.Rows()));
        benchmark::DoNotOptimize(t.Result(0));
    }
    // complete: the whole list, the row after the last counted one past it
    if (t.Rows() != kAlle || after != t.Rows() + 1)
        state.SkipWithError("not every row counted");
}

// The list against itself as pseudo draws: reading the pseudo list, the
// subset counters and every row's counts.
void BM_CountAgainstItselfAsPseudo(benchmark::State& state)
{
    if (!WholeList(state, FullList()) || !WholeList(state, PseudoList()))
        return;
    tr::TipRowTable t = Loaded();
    PseudoList();
    for (auto _ : state) {
        tr::DrawSet d;
        tr::PseudoListDraws(PseudoList(), false, d, {}, nullptr);
        const modTrefferzaehlung::Klassenzaehler z(d.draws);
        const int32_t after = tr::CountRows(t, z, false, 1, tr::CountInterval(t.Rows()));
        benchmark::DoNotOptimize(t.Result(0));
        // the work named: every row against every row of the list
        if (static_cast<int64_t>(d.draws.size()) != kAlle || t.Rows() != kAlle || after != t.Rows() + 1) {
            state.SkipWithError("not every row counted against the whole list");
            break;
        }
    }
}

// One checkpoint of a run over the whole list: the result file written
// through its work file, beside writing its bytes plainly and flushing them.
const tr::TipRowTable& Counted()
{
    static const tr::TipRowTable t = [] {
        tr::TipRowTable x = Loaded();
        const modTrefferzaehlung::Klassenzaehler z(Draws(100));
        tr::CountRows(x, z, false, 1, tr::CountInterval(x.Rows()));
        return x;
    }();
    return t;
}

void BM_CheckpointWrite(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const tr::TipRowTable& t = Counted();
    const std::string path = Folder().dir + "/alle.win";
    int asked = 0;
    for (auto _ : state) {
        asked = 0;
        // a stop is seen between two blocks
        if (tr::SaveResults(t, path, [&](int64_t, int64_t) { return ++asked > 0; }) != tr::Saved::Written)
            state.SkipWithError("not saved");
    }
    state.counters["blocks"] = asked;
}

void BM_CheckpointWriteBytesBaseline(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const tr::TipRowTable& t = Counted();
    const std::string path = Folder().dir + "/plain.win";
    const size_t bytes = static_cast<size_t>(t.Rows()) * 3 * sizeof(int32_t) + 64;
    const std::vector<char> data(bytes, 1);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), f);
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
    }
}

void BM_LoadIntoWindow(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    FullList();
    int32_t rows = 0;
    for (auto _ : state) {
        tr::TipRowTable t;
        rows = t.Load(FullList()) ? t.Rows() : -1;
        benchmark::DoNotOptimize(rows);
    }
    if (rows != kAlle)
        state.SkipWithError("the list was not loaded whole");
}

} // namespace

// A header click on the 3-hit column (descending), then on the wins: the
// table sorts its counts, beside a stable sort of (count, row) pairs of the
// same counts.
void BM_SortCountedTable(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    tr::TipRowTable t = Counted();
    for (auto _ : state) {
        t.Sort(static_cast<int>(tr::TipColumn::Hits3), 2);
        t.Sort(static_cast<int>(tr::TipColumn::Wins), 1);
        benchmark::DoNotOptimize(t.DataIndex(1));
    }
    // every row still shown once: the sort moves, it does not lose
    std::vector<bool> seen(static_cast<size_t>(t.Rows()) + 1);
    bool whole = true;
    for (int32_t r = 1; whole && r <= t.Rows(); ++r) {
        const int32_t i = t.DataIndex(r);
        whole = i >= 0 && i <= t.Rows() && !seen[static_cast<size_t>(i)];
        if (whole)
            seen[static_cast<size_t>(i)] = true;
    }
    if (!whole || t.Rows() != kAlle)
        state.SkipWithError("the sort lost rows");
}

void BM_SortCountedPairsBaseline(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const tr::TipRowTable& t = Counted();
    std::vector<std::pair<double, int>> pairs(static_cast<size_t>(t.Rows()));
    for (auto _ : state)
        for (const auto col : {tr::TipColumn::Hits3, tr::TipColumn::Wins}) {
            for (int32_t r = 0; r < t.Rows(); ++r)
                pairs[static_cast<size_t>(r)] = {t.HasResult(r) ? tr::HitCount(t.Result(r), col) : -1, r};
            std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            benchmark::DoNotOptimize(pairs.data());
        }
}

BENCHMARK(BM_StreamListBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamBothFilesBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCount2000DrawsBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Count2000Draws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountAgainstItselfAsPseudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckpointWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckpointWriteBytesBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIntoWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCountedPairsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCountedTable)->Unit(benchmark::kMillisecond);
