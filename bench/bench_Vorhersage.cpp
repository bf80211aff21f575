// One forecast run over 2,000 draws (200,005 values drawn, written, read back
// and counted) against its plain baseline in the same run: as many
// values formatted, written safely (work file, flush, rename) into two
// files and read back.
#include "BenchFolder.h"
#include "Handled.h"
#include "core/Globals.h"
#include "core/Records.h"
#include "systems/modNormalverteilung.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Sizes both sides at once: the records prepare() writes, the count drawsWhole() insists on and
// the baseline's vectors.
constexpr int kDraws = 2000;

BenchFolder& folder()
{
    static BenchFolder f("forecast");
    return f;
}

// Both benchmarks call this first, in whichever order they run. The first call writes the draws
// and sets the global path, later ones return at once.
void prepare()
{
    static bool done = false;
    if (done)
        return;
    ::setenv("TIRVO_HOME", folder().dir.c_str(), 1);
    gZiehungsDatei = folder().dir + "/draws.dat";
    std::ofstream f(gZiehungsDatei, std::ios::binary);
    ZiehungSatz z;
    for (int i = 0; i < kDraws; ++i) {
        // Steps of 11 modulo 50 keep the five numbers distinct and within 1..50: draw i = 6 gives
        // 43, 4, 15, 26, 37.
        for (int k = 0; k < 5; ++k)
            z.Zahlen[k] = static_cast<uint8_t>((i * 7 + k * 11) % 50 + 1);
        f.write(reinterpret_cast<const char*>(&z), sizeof z);
    }
    done = true;
}

// The draws file whole: a cut one makes a shorter forecast.
bool drawsWhole(benchmark::State& state)
{
    // With an error code file_size does not throw. On failure it returns the largest uintmax_t,
    // whose quotient cannot match kDraws either.
    std::error_code ec;
    return Handled(state, "draws",
                   static_cast<int64_t>(std::filesystem::file_size(gZiehungsDatei, ec) / sizeof(ZiehungSatz)), kDraws);
}

void BM_Vorhersage2000(benchmark::State& state)
{
    prepare();
    if (!drawsWhole(state))
        return;
    for (auto _ : state)
        if (!modNormalverteilung::CreateVorhersage()) {
            state.SkipWithError("no forecast");
            break;
        }
    state.counters["values"] = 100.0 * kDraws + 5;
}

// The values read back.
int64_t writeAndRead(const std::string& path, const std::vector<double>& values)
{
    std::string text;
    // Room for 15 digits, a point and the line end, so that appending seldom has to reallocate.
    text.reserve(values.size() * 20);
    char buf[64];
    for (double v : values) {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
        text.append(buf, r.ptr);
        text += "\r\n";
    }
    const std::string work = path + ".work";
    FILE* out = std::fopen(work.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    // Empties the stdio buffer into the kernel first, since fsync only reaches what is already
    // there. The rename comes last, so the target name never stands for a half-written file.
    std::fflush(out);
    ::fsync(fileno(out));
    std::fclose(out);
    std::filesystem::rename(work, path);

    std::ifstream in(path, std::ios::binary);
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double sum = 0;
    int64_t read = 0;
    const char* end = back.data() + back.size();
    for (const char* p = back.data(); p < end; ++read) {
        double v = 0;
        // Parsing stops at the carriage return and the 2 skips the line end: "12.5\r\n" stops at
        // offset 4 and goes on at 6. After the last value p equals end.
        p = std::from_chars(p, end, v).ptr + 2;
        sum += v;
    }
    benchmark::DoNotOptimize(sum);
    return read;
}

void BM_Vorhersage2000_Baseline(benchmark::State& state)
{
    prepare();
    if (!drawsWhole(state))
        return;
    // The fixed seed gives every run the same values, drawn before the timed loop.
    std::mt19937_64 gen(1);
    std::uniform_real_distribution<double> d(0.0, 50.0);
    // 100,000 and 100,005 values, together the 200,005 of the counter below.
    std::vector<double> a(50 * kDraws), b(50 * kDraws + 5);
    for (double& v : a)
        v = d(gen);
    for (double& v : b)
        v = d(gen);
    for (auto _ : state) {
        const int64_t read = writeAndRead(folder().dir + "/plain1.txt", a) + writeAndRead(folder().dir + "/plain2.txt", b);
        if (!Handled(state, "values read back", read, static_cast<int64_t>(a.size() + b.size())))
            break;
    }
    state.counters["values"] = 100.0 * kDraws + 5;
}

} // namespace

BENCHMARK(BM_Vorhersage2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vorhersage2000_Baseline)->Unit(benchmark::kMillisecond);
