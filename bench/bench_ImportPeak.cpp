// The import of a 100 MB text (6,553,600 lines of five numbers): alone, and
// through its window (the text opened and previewed, then imported and the
// new list shown), each with its peak memory (counter "peak_MB", the
// process's resident high-water mark, reset before each run), beside the
// floor: the same text read into one buffer (kept from run to run) and the
// list written from it.
#include "BenchFolder.h"
#include "Handled.h"
#include "core/Globals.h"
#include "core/Records.h"
#include "core/TipListStream.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"
#include "tools/FormImpExp.h"
#include "tools/modImpExp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t kZeilen = 6553600;

const BenchFolder& Folder()
{
    static const BenchFolder folder("importpeak");
    return folder;
}

// "01 02 03 04 05\r\n": 16 bytes a line, 100 MB in all
const std::string& Text()
{
    static const std::string path = [] {
        const std::string p = Folder().dir + "/Reihen.txt";
        std::string block;
        block.reserve(16 << 16);
        unsigned x = 12345;
        std::FILE* f = std::fopen(p.c_str(), "wb");
        for (int64_t r = 0; r < kZeilen; ++r) {
            char line[17];
            int z[5];
            for (int k = 0; k < 5; ++k) {
                x = x * 1103515245u + 12345u;
                z[k] = static_cast<int>((x >> 16) % 10) + 1 + 10 * k;
            }
            std::snprintf(line, sizeof line, "%02d %02d %02d %02d %02d\r\n", z[0], z[1], z[2], z[3], z[4]);
            block.append(line, 16);
            if (block.size() >= (16u << 16)) {
                std::fwrite(block.data(), 1, block.size(), f);
                block.clear();
            }
        }
        std::fwrite(block.data(), 1, block.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

// The process's peak resident memory in MB since the last reset.
double PeakMb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// Runs `once` each iteration with the peak reset before it; the highest
// peak of the runs becomes the counter "peak_MB".
template <typename F>
void MeasurePeak(benchmark::State& state, F once)
{
    double peak = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        once();
        peak = std::max(peak, PeakMb());
    }
    state.counters["peak_MB"] = peak;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kZeilen);
}

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ::setenv("TIRVO_HOME", Folder().dir.c_str(), 1);
        // the file dialog takes its answer from the queue
        platform::modal::TestResponder::Enable(true);
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

void BM_ReadTextWriteListFloor(benchmark::State& state)
{
    const std::string& text = Text();
    const std::string target = Folder().dir + "/boden.qxt";
    // one buffer for every run, as the import keeps its blocks: a fresh one
    // would pay its page faults again each time
    std::string bytes(static_cast<size_t>(std::filesystem::file_size(text)), '\0');
    if (!Handled(state, "bytes of the text", static_cast<int64_t>(bytes.size()), kZeilen * 16))
        return;
    MeasurePeak(state, [&] {
        int fd = ::open(text.c_str(), O_RDONLY);
        struct stat st {};
        ::fstat(fd, &st);
        bytes.resize(static_cast<size_t>(st.st_size));
        for (size_t at = 0; at < bytes.size();) {
            const ssize_t got = ::read(fd, bytes.data() + at, bytes.size() - at);
            if (got <= 0) {
                state.SkipWithError("read failed");
                break;
            }
            at += static_cast<size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
        TippSatz row{};
        int64_t at = 0;
        const int64_t written = TipListStream::WriteRows(target, [&](TippSatz* buf, int64_t cap) {
            const int64_t k = std::min<int64_t>(cap, kZeilen - at);
            for (int64_t i = 0; i < k; ++i) {
                const char* l = bytes.data() + (at + i) * 16;
                for (int z = 0; z < 5; ++z)
                    row.Zahlen[z] = static_cast<uint8_t>((l[3 * z] - '0') * 10 + (l[3 * z + 1] - '0'));
                buf[i] = row;
            }
            at += k;
            return k;
        });
        Handled(state, "rows written", written, kZeilen);
    });
}

// The import alone, without its window.
void BM_ImportWithoutWindow(benchmark::State& state)
{
    const std::string& text = Text();
    const std::string target = Folder().dir + "/import.qxt";
    MeasurePeak(state, [&] {
        modImpExp::Vorschau v;
        v.LadeDatei(text);
        const auto e = modImpExp::ImportiereListe(v, std::vector<bool>(5, true), target);
        Handled(state, "rows imported", e.geschrieben, kZeilen);
    });
}

// The window as the user has it: the text opened and its preview shown,
// then (with `importieren`) the import started and the new list shown.
void WindowRun(benchmark::State& state, bool importieren)
{
    App();
    const std::string& text = Text();
    gTipplistenOrdner = Folder().dir + "/QX/";
    std::filesystem::create_directories(gTipplistenOrdner);
    MeasurePeak(state, [&] {
        {
            tools::FormImpExp f("2");
            f.resize(1000, 600);
            f.EnsureLoaded();
            f.Form_Activate();
            platform::modal::TestResponder::Push("open " + text);
            f.findChild<QPushButton*>("cmdButton(4)")->click();
            // the work named: a preview row for every line
            const auto* vorschau = f.findChild<ui::Grid*>("Grid2");
            if (!vorschau || vorschau->Rows() != kZeilen)
                state.SkipWithError("the preview does not hold every line");
            if (importieren)
                f.findChild<QPushButton*>("cmdButton(3)")->click();
            QCoreApplication::processEvents();
        }
        // the work named: a row for every line
        if (importieren && TipListStream::CountRows(gTipplistenOrdner + "Reihen.qxt").rows != kZeilen)
            state.SkipWithError("the import did not write a row for every line");
        std::filesystem::remove(gTipplistenOrdner + "Reihen.qxt");
        std::filesystem::remove(gTipplistenOrdner + "Reihen.ini");
    });
}

void BM_OpenTextInWindow(benchmark::State& state)
{
    WindowRun(state, false);
}

void BM_ImportThroughWindow(benchmark::State& state)
{
    WindowRun(state, true);
}

BENCHMARK(BM_ReadTextWriteListFloor)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportWithoutWindow)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenTextInWindow)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
