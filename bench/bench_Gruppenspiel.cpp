// Group play over all 50 numbers (one group, 0..5): all 2,118,760 rows
// tested and written, against the plain write of the same 50,850,240 bytes
// in blocks in the same run; once as the group window writes its work list,
// once as the overview writes the current list (work file renamed over the
// list, with the companion keys), each beside its floor.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "analysis/modWMQGruppen.h"
#include "core/modGruppenspiel.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

BenchFolder& folder()
{
    static BenchFolder f("gruppenspiel");
    return f;
}

void BM_Gruppenspiel50(benchmark::State& state)
{
    std::vector<modGruppenDatei::Zeile> table = {{"", "G01", "0", "5", "", ""}};
    for (int n = 1; n <= 50; ++n)
        table[0][5] += std::to_string(n) + " ";
    const auto groups = modGruppenspiel::PrepareGroups(table);
    const std::string target = folder().dir + "/gruppen.qxt";
    int64_t calls = 0;
    for (auto _ : state) {
        const auto r = modGruppenspiel::Generate(groups, target, [&](int64_t, int64_t) { return ++calls > 0; });
        if (r.written != 2118760)
            state.SkipWithError("not every row written");
    }
    state.counters["bytes"] = static_cast<double>(SizeOf(target));
    state.counters["progress"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}

void BM_WMQGruppenspiel50(benchmark::State& state)
{
    modWMQGruppen::Felder felder;
    for (int n = 1; n <= 50; ++n)
        felder[0].zahlen += std::to_string(n) + " ";
    const modWMQGruppen::Spiel spiel = modWMQGruppen::Prepare(felder);
    const std::string list = folder().dir + "/wmq.qxt";
    const std::string ini = folder().dir + "/wmq.ini";
    for (auto _ : state) {
        const auto lauf = modWMQGruppen::Erzeugen(spiel, felder, list, ini);
        if (!lauf.ok || lauf.ergebnis.written != 2118760)
            state.SkipWithError("not every row written");
    }
    state.counters["bytes"] = static_cast<double>(SizeOf(list));
}

// The rows' bytes written in blocks of 8192 rows; flushed to disk when asked.
bool gruppenspielPlainWrite(const std::vector<TippSatz>& rows, const std::string& path, bool flush)
{
    const size_t block = 8192;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    for (size_t i = 0; ok && i < rows.size(); i += block) {
        const size_t n = std::min(block, rows.size() - i);
        ok = ::write(fd, rows.data() + i, n * sizeof(TippSatz)) >= 0;
    }
    ok = ok && (!flush || ::fsync(fd) == 0);
    if (fd >= 0)
        ::close(fd);
    return ok;
}

void BM_Gruppenspiel50_Baseline(benchmark::State& state)
{
    const std::vector<TippSatz> rows = AllRows();
    const std::string target = folder().dir + "/plain.qxt";
    for (auto _ : state)
        if (!gruppenspielPlainWrite(rows, target, false)) {
            state.SkipWithError("write failed");
            break;
        } else if (!WholeList(state, target)) {
            break;
        }
    state.counters["bytes"] = static_cast<double>(SizeOf(target));
}

// The overview's floor: the same bytes into a work file, flushed to disk and
// renamed over the list, as the overview replaces it.
void BM_WMQGruppenspiel50_Baseline(benchmark::State& state)
{
    const std::vector<TippSatz> rows = AllRows();
    const std::string list = folder().dir + "/wmqplain.qxt";
    const std::string work = list + ".work";
    for (auto _ : state) {
        if (!gruppenspielPlainWrite(rows, work, true)) {
            state.SkipWithError("write failed");
            break;
        } else if (!WholeList(state, work)) {
            break;
        }
        std::filesystem::rename(work, list);
    }
    state.counters["bytes"] = static_cast<double>(SizeOf(list));
}

} // namespace

BENCHMARK(BM_Gruppenspiel50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WMQGruppenspiel50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gruppenspiel50_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WMQGruppenspiel50_Baseline)->Unit(benchmark::kMillisecond);
