// FILTER.DAT: the build of a new file against writing the same 63,562,830
// bytes plainly, and a rebuild over the old file (which keeps the bytes the
// mask does not select) against copying the file plainly, in the same run.
#include "BenchFolder.h"
#include "Handled.h"
#include "core/Globals.h"
#include "filters/modGetFilterFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace modGetFilterFile;

namespace {

// A program folder of its own under the system's temporary folder.
const std::string& Ordner()
{
    static const BenchFolder ordner("filterfile");
    static const bool eingerichtet = [] {
        fs::create_directories(ordner.dir + "/DAT");
        ::setenv("TIRVO_HOME", ordner.dir.c_str(), 1);
        return true;
    }();
    (void)eingerichtet;
    return ordner.dir;
}

// The file a build left holds every record.
bool builtWhole(benchmark::State& state)
{
    std::error_code ec;
    return Handled(state, "bytes of FILTER.DAT", static_cast<int64_t>(fs::file_size(FilterDateiPfad(), ec)), kDateiLaenge);
}

void BM_PlainWrite(benchmark::State& state)
{
    const std::string pfad = Ordner() + "/DAT/plain.dat";
    std::vector<char> daten(static_cast<size_t>(kDateiLaenge), 1);
    for (auto _ : state) {
        int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char* p = daten.data();
        size_t rest = daten.size();
        while (rest > 0) {
            const ssize_t w = ::write(fd, p, rest);
            if (w <= 0)
                std::abort();
            p += w;
            rest -= static_cast<size_t>(w);
        }
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * kDateiLaenge);
}

// The plain form of a rebuild: read the old file in blocks and write the
// same bytes into a new one that replaces it.
void BM_PlainCopy(benchmark::State& state)
{
    const std::string quelle = Ordner() + "/DAT/copy.dat";
    const std::string ziel = quelle + ".new";
    {
        std::vector<char> daten(static_cast<size_t>(kDateiLaenge), 1);
        int fd = ::open(quelle.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, daten.data(), daten.size()) != static_cast<ssize_t>(daten.size()))
            std::abort();
        ::close(fd);
    }
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        int in = ::open(quelle.c_str(), O_RDONLY);
        int out = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (ssize_t n; (n = ::read(in, block.data(), block.size())) > 0;)
            if (::write(out, block.data(), static_cast<size_t>(n)) != n)
                std::abort();
        ::close(in);
        ::close(out);
        ::rename(ziel.c_str(), quelle.c_str());
    }
    state.SetBytesProcessed(state.iterations() * kDateiLaenge);
}

// A rebuild over the existing full file (its bytes 16 to 30 are kept).
void BM_BuildFilterFile(benchmark::State& state)
{
    Ordner();
    gTippfeldLayout = 3;
    if (!BuildFilterFile(kStandardMaske))
        std::abort();
    for (auto _ : state)
        if (!BuildFilterFile(kStandardMaske)) {
            state.SkipWithError("build failed");
            break;
        } else if (!builtWhole(state)) {
            break;
        }
    state.SetBytesProcessed(state.iterations() * kDateiLaenge);
}

// A build where no file exists yet.
void BM_BuildNewFilterFile(benchmark::State& state)
{
    Ordner();
    gTippfeldLayout = 3;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(FilterDateiPfad());
        state.ResumeTiming();
        if (!BuildFilterFile(kStandardMaske)) {
            state.SkipWithError("build failed");
            break;
        }
        if (!builtWhole(state))
            break;
    }
    state.SetBytesProcessed(state.iterations() * kDateiLaenge);
}

} // namespace

BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildFilterFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildNewFilterFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
