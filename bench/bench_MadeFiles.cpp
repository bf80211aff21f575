// The cost of noting every work file: many small files written through
// work files (scratch, so no flush hides it) with the note of made files
// kept, against the same writes with no note (the plain baseline).
#include "BenchFolder.h"
#include "core/MadeFiles.h"
#include "platform/WorkFile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/stat.h>

namespace {

constexpr int kFiles = 500;

void WriteMany(benchmark::State& state, bool noted)
{
    BenchFolder folder(noted ? "noted" : "plain");
    MadeFiles::Watch(noted ? folder.dir + "/GemachteDateien.ini" : "");
    int64_t committed = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            platform::WorkFile f(folder.dir + "/Datei" + std::to_string(i % 40) + ".txt");
            f.SetScratch();
            committed += f.Write("Wert=1\r\n", 8) && f.Commit();
        }
    }
    // every file was written, and the note's log keeps no line for each
    struct stat st {};
    const bool logShort = !noted || (::stat((folder.dir + "/GemachteDateien-Arbeit.log").c_str(), &st) == 0 &&
                                     st.st_size < 1025 * 200);
    MadeFiles::Watch("");
    if (committed != static_cast<int64_t>(state.iterations()) * kFiles)
        state.SkipWithError("not every work file was committed");
    else if (!logShort)
        state.SkipWithError("the log of work files grew with every file");
    state.SetItemsProcessed(committed);
}

void BM_WorkFilesNoted(benchmark::State& state)
{
    WriteMany(state, true);
}
void BM_WorkFilesPlain(benchmark::State& state)
{
    WriteMany(state, false);
}

BENCHMARK(BM_WorkFilesPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkFilesNoted)->Unit(benchmark::kMillisecond);

} // namespace
