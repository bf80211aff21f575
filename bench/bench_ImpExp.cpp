// Tip lists as text and back over a full list of 2,118,760 rows: the export
// with all columns beside writing the same text, the import of that text
// beside two floors (its lines read plainly and the list written; the text
// read and ready rows written), and the join beside a plain copy.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "platform/HugeArray.h"
#include "core/TipListStream.h"
#include "core/modGetID.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "tools/modImpExp.h"
#include "tools/modSpieleVerbinden.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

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
    if (!WholeList(state, FullList()))
        return;
    const std::string text = *platform::ReadBounded(ExportText(), platform::ReadBound::Kind(uint64_t{1} << 30));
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
    if (!WholeList(state, FullList()))
        return;
    const std::string& list = FullList();
    const std::vector<uint8_t> ticks(kRows, 1);
    const std::string target = Folder().dir + "/export.txt";
    for (auto _ : state) {
        const auto r = ie::Exportiere(list, target, ticks, All(), ".",
                                      [](int64_t, int64_t) { return true; });
        if (r != ie::Ausgang::Ok) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

// The text read into one buffer kept from run to run (on huge pages, as the
// import holds its text), so a floor pays no fresh page faults.
void ReadInto(const std::string& path, HugeArray<char>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
}

// The first floor: the text read, and the list's ready rows copied out and
// written. It reads no line, so it is below any import.
void BM_ReadTextWriteListBaseline(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const std::string& text = ExportText();
    const std::vector<TippSatz> rows = AllRows();
    const std::string target = Folder().dir + "/basis.qxt";
    HugeArray<char> buffer;
    for (auto _ : state) {
        ReadInto(text, buffer);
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

// The floor of the format: the text read as above, then in one plain pass
// each line's end found, its fields split at blanks (a run of blanks one
// separator), the leading fields that end in ":" passed by as the first line
// says, the five numbers and two Euro numbers taken as two digits each, a row
// with a number outside 1..50 or twice refused, and each row's record made
// with the IdNr of its sorted numbers and written through the same writer.
void BM_ParseTextWriteListBaseline(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const std::string& text = ExportText();
    const std::string target = Folder().dir + "/zeilen.qxt";
    HugeArray<char> buffer;
    int64_t geschrieben = 0;
    for (auto _ : state) {
        ReadInto(text, buffer);
        const char* p = buffer.data();
        const char* const ende = p + buffer.size();
        auto zeilenEnde = [&](const char* von) {
            const void* nl = std::memchr(von, '\n', static_cast<size_t>(ende - von));
            return nl ? static_cast<const char*>(nl) : ende;
        };
        // the form: the fields of the first line
        int start = 0, felder = 0;
        {
            const char* e = zeilenEnde(p);
            bool doppelpunkt[2] = {};
            for (const char* f = p; f < e;) {
                const char* b = f;
                while (b < e && *b != ' ' && *b != '\r')
                    ++b;
                if (b > f && felder < 2)
                    doppelpunkt[felder] = b[-1] == ':';
                felder += b > f;
                f = b + 1;
            }
            start = doppelpunkt[1] ? 2 : doppelpunkt[0] ? 1 : 0;
        }
        const int spalten = felder == start + 7 ? 7 : 5;
        geschrieben = TipListStream::WriteRows(target, [&](TippSatz* buf, int64_t cap) {
            int64_t k = 0;
            while (k < cap && p < ende) {
                const char* const nl = zeilenEnde(p);
                uint8_t z[7] = {};
                int feld = 0, n = 0;
                for (const char* f = p; f < nl && n < spalten;) {
                    const char* b = f;
                    while (b < nl && *b != ' ' && *b != '\r')
                        ++b;
                    if (b > f && feld++ >= start)
                        z[n++] = static_cast<uint8_t>((f[0] - '0') * 10 + (f[1] - '0'));
                    f = b + 1;
                }
                p = nl < ende ? nl + 1 : ende;
                uint64_t gesehen = 0, doppelt = 0;
                for (int i = 0; i < 5; ++i) {
                    const uint64_t bit = uint64_t{1} << (z[i] <= 50 ? z[i] : 0);
                    doppelt |= gesehen & bit;
                    gesehen |= bit;
                }
                if (n < 5 || ((doppelt | gesehen) & 1) != 0 || doppelt != 0)
                    continue;
                TippSatz& t = buf[k++];
                t = TippSatz{};
                std::copy(z, z + 5, t.Zahlen);
                for (int e = 0; e < 2; ++e)
                    t.Eurozahlen[e] = z[5 + e] <= 12 ? z[5 + e] : 0;
                std::sort(z, z + 5);
                t.IdNr = modGetID::IdNr5(z);
            }
            return k;
        });
    }
    if (geschrieben != kRows)
        state.SkipWithError("the floor did not read every row");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

// As the window imports: its preview kept from text to text (the floor keeps
// its buffer too); with a fresh preview each run, the first text of a window.
void BM_ImportText(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const std::string& text = ExportText();
    const std::string target = Folder().dir + "/import.qxt";
    const bool frisch = state.range(0) != 0;
    static ie::Vorschau fenster;  // the window's, from run to run
    // wall time of the two stages: the text into the preview, the list written
    double laden = 0, schreiben = 0;
    using Uhr = std::chrono::steady_clock;
    for (auto _ : state) {
        std::unique_ptr<ie::Vorschau> neu = frisch ? std::make_unique<ie::Vorschau>() : nullptr;
        ie::Vorschau& v = frisch ? *neu : fenster;
        const auto t0 = Uhr::now();
        v.LadeDatei(text);
        const auto t1 = Uhr::now();
        const auto e = ie::ImportiereListe(v, std::vector<bool>(7, true), target);
        if (e.geschrieben != kRows) {
            state.SkipWithError("the import did not write every row");
            break;
        }
        laden += std::chrono::duration<double, std::milli>(t1 - t0).count();
        schreiben += std::chrono::duration<double, std::milli>(Uhr::now() - t1).count();
    }
    state.counters["laden_ms"] = benchmark::Counter(laden, benchmark::Counter::kAvgIterations);
    state.counters["schreiben_ms"] = benchmark::Counter(schreiben, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

void BM_CopyListBaseline(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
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
    if (!WholeList(state, FullList()))
        return;
    const std::string& list = FullList();
    const std::string work = Folder().dir + "/Unbenannt.qxt";
    for (auto _ : state) {
        modSpieleVerbinden::Rueckmeldung r;
        r.schritt = [](int64_t, int64_t) { return true; };
        const auto e = modSpieleVerbinden::Verbinde({list}, work, r);
        if (e.zeilen != kRows) {
            state.SkipWithError("the join did not copy every row");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

BENCHMARK(BM_WriteTextBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAllColumns)->Unit(benchmark::kMillisecond);
// CPU of every thread: the import reads its text on two, and on a loaded
// machine the wall time tells more of the neighbours than of the work
BENCHMARK(BM_ReadTextWriteListBaseline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ParseTextWriteListBaseline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ImportText)->ArgName("frisch")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CopyListBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinFullList)->Unit(benchmark::kMillisecond);

} // namespace
