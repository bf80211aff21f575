// Sorting the full list held in descending IdNr order, and one mixing pass
// over it, against the plain safe rewrite of the same 50,850,240 bytes (read,
// write a work file, flush, rename); extracting the rows of ten chosen
// numbers from it against reading it once, with the scan and the flush of
// its small result each on its own.
#include "BenchFolder.h"
#include "Handled.h"
#include "SafeRewrite.h"
#include "core/Basefile.h"
#include "core/Records.h"
#include "core/TipListStream.h"
#include "core/modDateiOperationen.h"
#include "core/modTipplistsort.h"
#include "tiplist/modTippExtraktion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Folder()
{
    static const BenchFolder folder("mixsort");
    return folder.dir;
}

// Every combination once, highest IdNr first.
const std::string& DescendingList()
{
    static const std::string path = [] {
        std::vector<TippSatz> rows;
        rows.reserve(Basefile::kZeilen);
        Basefile::Stream([&](const TippSatz* r, size_t n) {
            rows.insert(rows.end(), r, r + n);
            return true;
        });
        std::reverse(rows.begin(), rows.end());
        std::string p = Folder() + "/absteigend.qxt";
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(rows.data(), sizeof(TippSatz), rows.size(), f);
        // A user's list lies on the disk long before it is worked on; unflushed,
        // its 50 MB would be written back during the first flush we measure.
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        return p;
    }();
    return path;
}

std::string WorkList() { return Folder() + "/arbeit.qxt"; }

void Fresh(benchmark::State& state)
{
    state.PauseTiming();
    fs::copy_file(DescendingList(), WorkList(), fs::copy_options::overwrite_existing);
    state.ResumeTiming();
}

void BM_SafeRewriteBaseline(benchmark::State& state)
{
    const std::string work = WorkList(), tmp = Folder() + "/arbeit.tmp";
    for (auto _ : state) {
        Fresh(state);
        if (!Handled(state, "bytes rewritten", SafeRewrite(work, tmp), Basefile::kLaenge))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Basefile::kLaenge);
}
BENCHMARK(BM_SafeRewriteBaseline)->Unit(benchmark::kMillisecond);

void BM_SortTipListDescending(benchmark::State& state)
{
    if (!WholeList(state, DescendingList()))
        return;
    for (auto _ : state) {
        Fresh(state);
        auto r = modTipplistsort::SortTipList(WorkList(), [](const std::string&) {});
        if (!r.sorted || r.after != Basefile::kZeilen) {
            state.SkipWithError("sort failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Basefile::kLaenge);
}
BENCHMARK(BM_SortTipListDescending)->Unit(benchmark::kMillisecond);

void BM_MixTipplisteOnePass(benchmark::State& state)
{
    if (!WholeList(state, DescendingList()))
        return;
    for (auto _ : state) {
        Fresh(state);
        int err = 0;
        std::string why;
        if (modDateiOperationen::MixTippliste(WorkList(), 1, err, why) != 1) {
            state.SkipWithError("mix failed");
            break;
        }
        state.PauseTiming();
        const int64_t rows = RowsOf(WorkList());
        state.ResumeTiming();
        if (!Handled(state, "rows mixed", rows, Basefile::kZeilen))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Basefile::kLaenge);
}
BENCHMARK(BM_MixTipplisteOnePass)->Unit(benchmark::kMillisecond);

// The list read once in blocks; the bytes read.
int64_t ReadOnce(std::vector<char>& buf)
{
    FILE* f = std::fopen(DescendingList().c_str(), "rb");
    size_t total = 0, n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
        total += n;
    std::fclose(f);
    benchmark::DoNotOptimize(total);
    return static_cast<int64_t>(total);
}

void BM_StreamBaseline(benchmark::State& state)
{
    std::vector<char> buf(16384 * sizeof(TippSatz));
    for (auto _ : state)
        if (!Handled(state, "bytes read", ReadOnce(buf), Basefile::kLaenge))
            break;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Basefile::kLaenge);
}
BENCHMARK(BM_StreamBaseline)->Unit(benchmark::kMillisecond);

void BM_ExtractTenNumbers(benchmark::State& state)
{
    const std::string target = Folder() + "/auszug.qxt";
    if (!WholeList(state, DescendingList()))
        return;
    for (auto _ : state) {
        auto r = modTippExtraktion::Extract(DescendingList(), target, {}, "01 02 03 04 05 06 07 08 09 10", "",
                                            modTippExtraktion::Mode::SystemOnly);
        if (!r.ok || r.kept != 252)
            state.SkipWithError("extraction failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Basefile::kLaenge);
}
BENCHMARK(BM_ExtractTenNumbers)->Unit(benchmark::kMillisecond);

// The scan alone: no row holds five of these four numbers, so nothing is
// written and the list stays as it was (the way to the match report).
void BM_ExtractScanOnly(benchmark::State& state)
{
    const std::string target = Folder() + "/auszug.qxt";
    if (!WholeList(state, DescendingList()))
        return;
    for (auto _ : state) {
        auto r = modTippExtraktion::Extract(DescendingList(), target, {}, "01 02 03 04", "",
                                            modTippExtraktion::Mode::SystemOnly);
        if (!r.ok || r.kept != 0 || r.matches[4] != 46)
            state.SkipWithError("extraction failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Basefile::kLaenge);
}
BENCHMARK(BM_ExtractScanOnly)->Unit(benchmark::kMillisecond);

// What the extraction cannot save: its 252 rows written to the work file,
// flushed to the disk and renamed over the list. Untimed, the list is read
// first, as the extraction does: a flush that follows another at once costs
// this disk far less than one after milliseconds of reading, so back-to-back
// flushes would understate the floor.
void BM_ExtractFlushFloor(benchmark::State& state)
{
    const std::string target = Folder() + "/auszug.qxt", work = Folder() + "/auszug.tmp";
    std::vector<char> buf(16384 * sizeof(TippSatz));
    for (auto _ : state) {
        state.PauseTiming();
        const int64_t read = ReadOnce(buf);
        state.ResumeTiming();
        if (!Handled(state, "bytes read", read, Basefile::kLaenge))
            break;
        const int64_t n = TipListStream::WriteRows(work, [done = false](TippSatz* rows, int64_t) mutable {
            if (done)
                return int64_t{0};
            done = true;
            std::fill(rows, rows + 252, TippSatz{});
            return int64_t{252};
        });
        if (n != 252 || !TipListStream::ReplaceByRename(work, target)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_ExtractFlushFloor)->Unit(benchmark::kMillisecond);

} // namespace
