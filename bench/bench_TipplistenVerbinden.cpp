// Joining compared tip lists: ten lists that together hold the full base
// (2,118,760 rows) joined into one new list, beside the plain baseline of
// copying the ten lists once (the join should stay within 2x of it); and the
// pair counting of the twins listing over the same lists, beside streaming
// them once.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"

#include "analysis/tiplistcompare/modTipplistenVerbinden.h"
#include "core/TipListStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace tv = modTipplistenVerbinden;

constexpr int64_t kAlle = 2118760;

const std::vector<std::string>& Lists()
{
    static const BenchFolder f("verbinden");
    static const std::vector<std::string> lists = [] {
        const std::vector<TippSatz> rows = AllRows();
        std::vector<std::string> out;
        const size_t per = (rows.size() + 9) / 10;
        for (size_t k = 0; k < 10; ++k) {
            out.push_back(f.dir + "/Teil (" + std::to_string(k + 1) + ").qxt");
            const size_t from = k * per, n = std::min(per, rows.size() - from);
            FILE* file = std::fopen(out.back().c_str(), "wb");
            std::fwrite(rows.data() + from, sizeof(TippSatz), n, file);
            std::fclose(file);
        }
        return out;
    }();
    return lists;
}

std::string Target(const std::string& name)
{
    return std::filesystem::path(Lists()[0]).parent_path().string() + "/" + name;
}

void BM_CopyListsBaseline(benchmark::State& state)
{
    const auto& lists = Lists();
    for (auto _ : state) {
        int64_t copied = 0;
        for (size_t k = 0; k < lists.size(); ++k) {
            const int64_t n = TipListStream::CopyRows(lists[k], Target("Kopie" + std::to_string(k) + ".qxt"),
                                                      [](TippSatz&, int64_t) { return true; });
            benchmark::DoNotOptimize(n);
            copied += n;
        }
        if (!Handled(state, "rows copied", copied, kAlle))
            break;
    }
}
BENCHMARK(BM_CopyListsBaseline)->Unit(benchmark::kMillisecond);

void BM_JoinLists(benchmark::State& state)
{
    const auto& lists = Lists();
    const std::string target = Target("Neu.qxt");
    for (auto _ : state) {
        std::filesystem::remove(target);
        tv::Kopie k;
        if (!tv::SchreibeVerbund(lists, target, k))
            state.SkipWithError("join failed");
        // the work named: every row of the base joined
        else if (k.reihen != kAlle || TipListStream::CountRows(target).rows != kAlle)
            state.SkipWithError("the join did not take every row");
        benchmark::DoNotOptimize(k.reihen);
    }
}
BENCHMARK(BM_JoinLists)->Unit(benchmark::kMillisecond);

void BM_StreamListsBaseline(benchmark::State& state)
{
    const auto& lists = Lists();
    for (auto _ : state) {
        int64_t sum = 0, read = 0;
        for (const auto& l : lists)
            TipListStream::ReadBlocks(l, [&](const TippSatz* rows, int64_t n, int64_t) {
                for (int64_t k = 0; k < n; ++k)
                    sum += rows[k].Zahlen[0];
                read += n;
                return true;
            });
        benchmark::DoNotOptimize(sum);
        if (!Handled(state, "rows streamed", read, kAlle))
            break;
    }
}
BENCHMARK(BM_StreamListsBaseline)->Unit(benchmark::kMillisecond);

void BM_CountPairs(benchmark::State& state)
{
    const auto& lists = Lists();
    for (auto _ : state) {
        tv::Paarzahlen p{};
        const bool read = tv::ZaehlePaare(lists, p);
        benchmark::DoNotOptimize(p);
        // the work named: in the full base each pair stands in the rows of
        // three more numbers out of the other 48
        bool whole = read;
        for (size_t k = 1; whole && k < p.size(); ++k)
            whole = p[k] == 48 * 47 * 46 / 6;
        if (!whole) {
            state.SkipWithError("not every pair of every row counted");
            break;
        }
    }
}
BENCHMARK(BM_CountPairs)->Unit(benchmark::kMillisecond);

} // namespace
