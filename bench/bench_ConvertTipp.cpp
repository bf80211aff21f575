// Converting a full-size old list (2,118,760 rows of 17 bytes) to 24-byte
// rows, against the plain safe rewrite of the 50,850,240 bytes it writes:
// read, work file, flush, rename.
#include "BenchFolder.h"
#include "Handled.h"
#include "AllRows.h"
#include "SafeRewrite.h"
#include "core/Records.h"
#include "tiplist/ModConvertTipp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int64_t kRows = 2118760;

std::string Dir()
{
    static const BenchFolder folder("convert");
    return folder.dir;
}

// Every combination in order as old rows, and the same as new rows.
void WriteLists()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::vector<TippSatz> neu = AllRows();
    std::vector<TippSatzAlt> old(neu.size());
    for (size_t i = 0; i < neu.size(); ++i) {
        TippSatz& t = neu[i];
        t.Eurozahlen[0] = 3;
        t.Eurozahlen[1] = 9;
        t.SetScheinNr("0000000");
        std::memcpy(static_cast<void*>(&old[i]), &t, sizeof old[i]);
    }
    FILE* f = std::fopen((Dir() + "/alt.qxt").c_str(), "wb");
    std::fwrite(old.data(), sizeof(TippSatzAlt), old.size(), f);
    std::fclose(f);
    f = std::fopen((Dir() + "/neu.qxt").c_str(), "wb");
    std::fwrite(neu.data(), sizeof(TippSatz), neu.size(), f);
    std::fclose(f);
}

// Baseline: the converted list's bytes read and written into a work file,
// flushed to disk and renamed over the target.
void BM_PlainSafeRewrite(benchmark::State& state)
{
    WriteLists();
    const std::string source = Dir() + "/neu.qxt", target = Dir() + "/ziel.qxt", work = target + ".new";
    for (auto _ : state)
        if (!Handled(state, "bytes rewritten", SafeRewrite(source, work, target), kRows * 24))
            break;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRows * 24);
}
BENCHMARK(BM_PlainSafeRewrite)->Unit(benchmark::kMillisecond);

// The conversion in place; each run starts from the old list again (a hard
// link, which the conversion's rename leaves alone).
void BM_ConvertTipList(benchmark::State& state)
{
    WriteLists();
    const std::string old = Dir() + "/alt.qxt", target = Dir() + "/ziel.qxt";
    if (!Handled(state, "bytes of the old list", static_cast<int64_t>(fs::file_size(old)),
                 kRows * static_cast<int64_t>(sizeof(TippSatzAlt))))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(target);
        fs::create_hard_link(old, target);
        state.ResumeTiming();
        if (std::string failure; !ModConvertTipp::ConvertTipList(target, &failure) || fs::file_size(target) != kRows * 24) {
            state.SkipWithError("conversion failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRows * 24);
}
BENCHMARK(BM_ConvertTipList)->Unit(benchmark::kMillisecond);

struct Cleanup {
    ~Cleanup()
    {
        std::error_code ec;
        fs::remove_all(Dir(), ec);
    }
} cleanup;

} // namespace
