// The SOLL pass of the equal-gap dialog over a complete FILTER.DAT, against
// plainly reading the same 63,562,830 bytes in blocks.
#include "BenchFolder.h"
#include "core/Records.h"
#include "core/modGetID.h"
#include "filters/dialogs/FilterDialogTable.h"
#include "filters/dialogs/modFilterAnalyse.h"
#include "filters/modGetFilterFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One more than the 2,118,760 combinations; at 30 bytes a record this gives the 63,562,830 bytes
// both benchmarks count.
constexpr int64_t kRecords = 2118761;

const std::string& filterDat()
{
    // Built once, on the first call, and shared by both benchmarks; the folder is static too, so
    // that it outlives this lambda.
    static const std::string path = [] {
        static const BenchFolder folder("filterdialogs");
        std::vector<FilterSatz> werte(static_cast<size_t>(kRecords));
        uint8_t z[5];
        for (int32_t id = 1; id < kRecords; ++id) {
            modGetID::ZahlenFromIdNr5(id, z);
            // Ids count from 1 and records from 0: id 1 fills record 0, id 2118760 record 2118759,
            // and the last record keeps its initial value. Wert[5] is filter 6's byte.
            werte[static_cast<size_t>(id - 1)].Wert[5] = static_cast<uint8_t>(modGetFilterFile::FilterValueF06(z));
        }
        const std::string p = folder.dir + "/FILTER.DAT";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(werte.data()), static_cast<std::streamsize>(werte.size() * 30));
        return p;
    }();
    return path;
}

void BM_F06_SollPass(benchmark::State& state)
{
    const auto& d = *filterdialogs::Dialog(6);
    // Fetched before the loop, so that building the file is not timed.
    const std::string& pfad = filterDat();
    for (auto _ : state) {
        auto k = modFilterAnalyse::CountSollFilterDat(d, pfad, [](int64_t, int64_t) { return true; });
        if (k[0] != 1517520)
            state.SkipWithError("wrong counts");
        benchmark::DoNotOptimize(k);
    }
    state.SetBytesProcessed(state.iterations() * kRecords * 30);
}
BENCHMARK(BM_F06_SollPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the file read through in blocks of 1 MiB, nothing computed.
void BM_PlainRead_FilterDat(benchmark::State& state)
{
    std::vector<char> buf(1 << 20);
    const std::string& pfad = filterDat();
    for (auto _ : state) {
        int fd = ::open(pfad.c_str(), O_RDONLY);
        int64_t total = 0;
        for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;)
            total += n;
        ::close(fd);
        benchmark::DoNotOptimize(total);
        // A failed open or read also ends here, as the loop stops at any result below 1 and the
        // total falls short.
        if (total != kRecords * 30)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(state.iterations() * kRecords * 30);
}
BENCHMARK(BM_PlainRead_FilterDat)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
