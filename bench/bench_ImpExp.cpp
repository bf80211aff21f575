// Tip lists as text and back over a full list of 2,118,760 rows: the export
// with all columns beside writing the same text, the import of that text
// beside reading it and writing the list, and the join beside a plain copy.
#include "AllRows.h"
#include "BenchFolder.h"
#include "platform/HugeArray.h"
#include "core/TipListStream.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "tools/modImpExp.h"
#include "tools/modSpieleVerbinden.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace ie = modImpExp;
constexpr int64_t kRows = 2118760;

const BenchFolder& Folder()
{
    static const BenchFolder folder("impexp");
    return folder;
}

const std::string& FullList()
{
    static const std::string path = WriteAllRows(Folder().dir + "/alle.qxt");
    return path;
}

ie::ExportSpalten All()
{
    ie::ExportSpalten s;
    s.idNr = s.tippNr = true;
    s.z = {true, true, true, true, true};
    s.s = {true, true};
    return s;
}

// The export text of the full list, written once.
const std::string& ExportText()
{
    static const std::string path = [] {
        const std::string p = Folder().dir + "/alle.txt";
        ie::Exportiere(FullList(), p, std::vector<uint8_t>(kRows, 1), All(), ".", {});
        return p;
    }();
    return path;
}

void BM_WriteTextBaseline(benchmark::State& state)
{
    const std::string text = *platform::ReadFileBytes(ExportText());
    const std::string target = Folder().dir + "/kopie.txt";
    for (auto _ : state) {
        platform::WorkFile out(target);
        for (size_t at = 0; at < text.size(); at += 1 << 20)
            out.Write(text.data() + at, std::min<size_t>(1 << 20, text.size() - at));
        out.Commit();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ExportAllColumns(benchmark::State& state)
{
    const std::string& list = FullList();
    const std::vector<uint8_t> ticks(kRows, 1);
    const std::string target = Folder().dir + "/export.txt";
    for (auto _ : state) {
        const auto r = ie::Exportiere(list, target, ticks, All(), ".",
                                      [](int64_t, int64_t) { return true; });
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

// The text read into one buffer kept from run to run (on huge pages, as the
// import holds its text), so the floor pays no fresh page faults.
void BM_ReadTextWriteListBaseline(benchmark::State& state)
{
    const std::string& text = ExportText();
    const std::vector<TippSatz> rows = AllRows();
    const std::string target = Folder().dir + "/basis.qxt";
    HugeArray<char> buffer;
    for (auto _ : state) {
        const int fd = ::open(text.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        ::fstat(fd, &st);
        const auto size = static_cast<size_t>(st.st_size);
        buffer.Resize(size);
        for (size_t da = 0; da < size;) {
            const ssize_t n = ::read(fd, buffer.data() + da, size - da);
            if (n <= 0)
                break;
            da += static_cast<size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
        size_t at = 0;
        TipListStream::WriteRows(target, [&](TippSatz* buf, int64_t cap) {
            const int64_t k = std::min<int64_t>(cap, static_cast<int64_t>(rows.size() - at));
            std::copy(rows.begin() + static_cast<std::ptrdiff_t>(at), rows.begin() + static_cast<std::ptrdiff_t>(at + k), buf);
            at += static_cast<size_t>(k);
            return k;
        });
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

// As the window imports: its preview kept from text to text (the floor keeps
// its buffer too); with a fresh preview each run, the first text of a window.
void BM_ImportText(benchmark::State& state)
{
    const std::string& text = ExportText();
    const std::string target = Folder().dir + "/import.qxt";
    const bool frisch = state.range(0) != 0;
    static ie::Vorschau fenster;  // the window's, from run to run
    for (auto _ : state) {
        std::unique_ptr<ie::Vorschau> neu = frisch ? std::make_unique<ie::Vorschau>() : nullptr;
        ie::Vorschau& v = frisch ? *neu : fenster;
        v.LadeDatei(text);
        const auto e = ie::ImportiereListe(v, std::vector<bool>(7, true), target);
        benchmark::DoNotOptimize(e.geschrieben);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

void BM_CopyListBaseline(benchmark::State& state)
{
    const std::string& list = FullList();
    const std::string target = Folder().dir + "/kopie.qxt";
    for (auto _ : state) {
        platform::WorkFile out(target);
        TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t n, int64_t) {
            return out.Write(rows, static_cast<size_t>(n) * sizeof(TippSatz));
        });
        out.Commit();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

void BM_JoinFullList(benchmark::State& state)
{
    const std::string& list = FullList();
    const std::string work = Folder().dir + "/Unbenannt.qxt";
    for (auto _ : state) {
        modSpieleVerbinden::Rueckmeldung r;
        r.schritt = [](int64_t, int64_t) { return true; };
        const auto e = modSpieleVerbinden::Verbinde({list}, work, r);
        benchmark::DoNotOptimize(e.zeilen);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

BENCHMARK(BM_WriteTextBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAllColumns)->Unit(benchmark::kMillisecond);
// CPU of every thread: the import reads its text on two, and on a loaded
// machine the wall time tells more of the neighbours than of the work
BENCHMARK(BM_ReadTextWriteListBaseline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ImportText)->ArgName("frisch")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CopyListBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinFullList)->Unit(benchmark::kMillisecond);

} // namespace
