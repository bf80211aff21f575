// The tip-row listing of the full list of 2,118,760 rows (five tips a slip,
// about 91 MB of text) against a plain write of the same bytes (same block
// size, also flushed to disk), and indexing that listing for the preview
// against a plain read of the file once.
#include "BenchFolder.h"
#include "Handled.h"
#include "core/Basefile.h"
#include "platform/LineIndex.h"
#include "tiplist/modTipp2Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The folder is made on the first call and shared by every benchmark here, so the list and the
// listing built in it serve them all.
std::string benchFolder()
{
    static const BenchFolder folder("listing");
    return folder.dir;
}

const std::string& fullList()
{
    // Built once, by whichever benchmark asks first. Each asks through its WholeList check ahead
    // of the timed loop, so generating the list is never measured.
    static std::string path = [] {
        std::string p = benchFolder() + "/Basis.qxt";
        Basefile::Generate(p);
        return p;
    }();
    return path;
}

const std::string& listing()
{
    // Made with the same arguments (5 and ".") as the timed run in BM_Listing_Write, so the plain
    // write and both readers work on the text that run produces.
    static std::string path = [] {
        std::string p = benchFolder() + "/Basis.lst";
        modTipp2Log::WriteTipplisting(fullList(), p, 5, ".");
        return p;
    }();
    return path;
}

constexpr size_t kBlock = size_t{1} << 20;

void BM_Listing_Write(benchmark::State& state)
{
    if (!WholeList(state, fullList()))
        return;
    const std::string list = fullList();
    const std::string out = benchFolder() + "/Neu.lst";
    for (auto _ : state) {
        // The previous run's output is removed off the clock, so each run creates a new file and
        // doesn't pay for discarding the old one.
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
        if (!modTipp2Log::WriteTipplisting(list, out, 5, ".")) {
            state.SkipWithError("listing failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(out)));
}
BENCHMARK(BM_Listing_Write)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same bytes written in the same blocks and flushed.
void BM_Listing_PlainWrite(benchmark::State& state)
{
    if (!WholeList(state, fullList()))
        return;
    // The listing is held in memory before timing starts, so the loop below measures writing
    // alone. Each block keeps the length read returned, so the last may be shorter than kBlock.
    std::vector<std::string> blocks;
    {
        const int fd = ::open(listing().c_str(), O_RDONLY);
        std::string b(kBlock, '\0');
        for (ssize_t n; (n = ::read(fd, b.data(), b.size())) > 0;)
            blocks.emplace_back(b.data(), static_cast<size_t>(n));
        ::close(fd);
    }
    const std::string out = benchFolder() + "/Plain.lst";
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bytes = 0;
        // Only a block written in full is counted. A short or failed write leaves the sum below
        // the listing's size, which the check after the close compares it with.
        for (const auto& b : blocks)
            if (::write(fd, b.data(), b.size()) == static_cast<ssize_t>(b.size()))
                bytes += static_cast<int64_t>(b.size());
        ::fsync(fd);
        ::close(fd);
        if (!Handled(state, "bytes written", bytes, static_cast<int64_t>(std::filesystem::file_size(listing()))))
            break;
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
// Wall time is reported because the wait for the disk in fsync uses hardly any CPU time.
BENCHMARK(BM_Listing_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the listing in the preview: every line start indexed once.
void BM_Listing_Index(benchmark::State& state)
{
    if (!WholeList(state, fullList()))
        return;
    const std::string path = listing();
    for (auto _ : state) {
        // A new index for each run, so every run opens the file and indexes it from the start.
        platform::LineIndex index;
        if (!index.Open(path))
            state.SkipWithError("index failed");
        benchmark::DoNotOptimize(index.Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Listing_Index)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: reading the file once.
void BM_Listing_PlainRead(benchmark::State& state)
{
    if (!WholeList(state, fullList()))
        return;
    const std::string path = listing();
    // One buffer serves all runs, so its allocation stays out of the timing.
    std::string b(kBlock, '\0');
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        int64_t sum = 0;
        // Ends on 0 at the end of the file, or on -1 if a read fails.
        for (ssize_t n; (n = ::read(fd, b.data(), b.size())) > 0;)
            sum += n;
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Listing_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
