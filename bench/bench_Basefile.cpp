// The base file of all 2,118,760 rows against a plain write of the same
// 50,850,240 bytes (same block size, also flushed to disk; both into a new
// file, as on a first start: the old one is removed untimed), and the
// combination index over all rows against plain walks of the same data.
#include "BenchFolder.h"
#include "Handled.h"
#include "core/Basefile.h"
#include "core/Globals.h"
#include "core/modGetID.h"

#include <benchmark/benchmark.h>

#include <optional>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string benchFolder()
{
    static const BenchFolder folder("basefile");
    return folder.dir;
}

// The generated rows, in the blocks Stream hands out.
const std::vector<std::string>& baseBlocks()
{
    static std::vector<std::string> blocks = [] {
        std::vector<std::string> b;
        Basefile::Stream([&](const TippSatz* rows, size_t count) {
            b.emplace_back(reinterpret_cast<const char*>(rows), count * sizeof(TippSatz));
            return true;
        });
        return b;
    }();
    return blocks;
}

void BM_Basefile_Generate(benchmark::State& state)
{
    std::string path = benchFolder() + "/5aus50.da0";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        if (!Basefile::Generate(path)) {
            state.SkipWithError("generation failed");
            break;
        }
        if (!Handled(state, "bytes of the base", static_cast<int64_t>(std::filesystem::file_size(path)), Basefile::kLaenge))
            break;
    }
    state.SetBytesProcessed(state.iterations() * Basefile::kLaenge);
    std::filesystem::remove(path);
}
BENCHMARK(BM_Basefile_Generate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Basefile_PlainWrite(benchmark::State& state)
{
    const auto& blocks = baseBlocks();
    std::string path = benchFolder() + "/plain.dat";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int64_t written = 0;
        for (const auto& b : blocks)
            if (::write(fd, b.data(), b.size()) == static_cast<ssize_t>(b.size()))
                written += static_cast<int64_t>(b.size());
        ::fsync(fd);
        ::close(fd);
        if (!Handled(state, "bytes written", written, Basefile::kLaenge))
            break;
    }
    state.SetBytesProcessed(state.iterations() * Basefile::kLaenge);
    std::filesystem::remove(path);
}
BENCHMARK(BM_Basefile_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows alone, without the disk.
void BM_Basefile_RowsOnly(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t rows = 0;
        Basefile::Stream([&rows](const TippSatz* r, size_t count) {
            benchmark::DoNotOptimize(r[count - 1]);
            rows += static_cast<int64_t>(count);
            return true;
        });
        // the work named: every row of the base
        if (rows != Basefile::kZeilen) {
            state.SkipWithError("not every row streamed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Basefile::kZeilen);
}
BENCHMARK(BM_Basefile_RowsOnly)->Unit(benchmark::kMillisecond);

// Every row's five numbers, and as the text the index functions take.
const std::vector<std::array<uint8_t, 5>>& allRows()
{
    static std::vector<std::array<uint8_t, 5>> rows = [] {
        std::vector<std::array<uint8_t, 5>> r;
        r.reserve(Basefile::kZeilen);
        for (uint8_t a = 1; a <= 46; ++a)
            for (uint8_t b = a + 1; b <= 47; ++b)
                for (uint8_t c = b + 1; c <= 48; ++c)
                    for (uint8_t d = c + 1; d <= 49; ++d)
                        for (uint8_t e = d + 1; e <= 50; ++e)
                            r.push_back({a, b, c, d, e});
        return r;
    }();
    return rows;
}

const std::vector<std::string>& allTexts()
{
    static std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        t.reserve(Basefile::kZeilen);
        char buf[20];
        for (const auto& z : allRows()) {
            std::snprintf(buf, sizeof buf, "%02d %02d %02d %02d %02d", z[0], z[1], z[2], z[3], z[4]);
            t.emplace_back(buf);
        }
        return t;
    }();
    return texts;
}

// Runs `perItem` over every element of `items`, the results summed so that
// nothing is optimised away; a sum other than `expected` (when given) is an
// error: the work was not done.
template <typename Items, typename F>
void overAll(benchmark::State& state, const Items& items, F perItem, std::optional<double> expected = std::nullopt)
{
    for (auto _ : state) {
        double sum = 0;
        for (const auto& item : items)
            sum += perItem(item);
        benchmark::DoNotOptimize(sum);
        if (expected && sum != *expected) {
            state.SkipWithError("the results are not those of every row");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}

// Every row's number, counted 1, 2, ... in the rows' order, summed.
double sumOfRowNumbers()
{
    const double n = Basefile::kZeilen;
    return n * (n + 1) / 2;
}

// Every number of every row, summed.
double sumOfNumbers()
{
    double sum = 0;
    for (const auto& z : allRows())
        sum += z[0] + z[1] + z[2] + z[3] + z[4];
    return sum;
}

void BM_IdNr_GetIdNrOfText(benchmark::State& state)
{
    modGetID::BuildIdNrTabelle(5, 50);
    overAll(state, allTexts(), [](const std::string& t) { return modGetID::GetIdNr(t); }, sumOfRowNumbers());
}
BENCHMARK(BM_IdNr_GetIdNrOfText)->Unit(benchmark::kMillisecond);

// Baseline: reading the same texts byte by byte.
void BM_IdNr_PlainTextWalk(benchmark::State& state)
{
    overAll(state, allTexts(), [](const std::string& t) {
        unsigned sum = 0;
        for (char c : t)
            sum += static_cast<unsigned char>(c);
        return sum;
    });
}
BENCHMARK(BM_IdNr_PlainTextWalk)->Unit(benchmark::kMillisecond);

void BM_IdNr_GetZahlenFromIdNr(benchmark::State& state)
{
    modGetID::BuildIdNrTabelle(5, 50);
    int32_t id = 0;
    overAll(state, allRows(), [&](const std::array<uint8_t, 5>&) {
        if (++id > Basefile::kZeilen)
            id = 1;
        // "01 02 03 04 05": two digits a number
        const std::string t = modGetID::GetZahlenFromIdNr(5, 50, id, true);
        double sum = 0;
        for (size_t i = 0; i + 1 < t.size(); i += 3)
            sum += (t[i] - '0') * 10 + (t[i + 1] - '0');
        return sum;
    }, sumOfNumbers());
}
BENCHMARK(BM_IdNr_GetZahlenFromIdNr)->Unit(benchmark::kMillisecond);

// Baseline: writing the same numbers as text, without finding them.
void BM_IdNr_PlainTextFormat(benchmark::State& state)
{
    overAll(state, allRows(), [](const std::array<uint8_t, 5>& z) {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%02d %02d %02d %02d %02d", z[0], z[1], z[2], z[3], z[4]);
        return std::string(buf).size();
    });
}
BENCHMARK(BM_IdNr_PlainTextFormat)->Unit(benchmark::kMillisecond);

// The integer forms row loops use, both ways.
void BM_IdNr_IdNr5AndBack(benchmark::State& state)
{
    overAll(state, allRows(), [](const std::array<uint8_t, 5>& z) {
        uint8_t back[5];
        int32_t id = modGetID::IdNr5(z.data());
        modGetID::ZahlenFromIdNr5(id, back);
        return id + back[0] + back[1] + back[2] + back[3] + back[4];
    }, sumOfRowNumbers() + sumOfNumbers());
}
BENCHMARK(BM_IdNr_IdNr5AndBack)->Unit(benchmark::kMillisecond);

// Baseline: reading the same numbers.
void BM_IdNr_PlainRowWalk(benchmark::State& state)
{
    overAll(state, allRows(), [](const std::array<uint8_t, 5>& z) { return z[0] + z[1] + z[2] + z[3] + z[4]; });
}
BENCHMARK(BM_IdNr_PlainRowWalk)->Unit(benchmark::kMillisecond);

} // namespace
