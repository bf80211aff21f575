// The whole-list work of the distribution window on all 2,118,760 rows, each
// beside the plain baseline of streaming the list once: the group search
// (at most about 1.5 times the baseline), shortening by an extract (two
// reading passes and one write, at most about 3 times) and building the base
// field of a base tip (at most about 1.5 times). The search and the
// shortening end with their output flushed to disk; the floors write the same
// bytes from memory through a flushed work file, to show what that part costs.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "StreamBaseline.h"
#include "analysis/distribution/modAngleichen.h"
#include "analysis/distribution/modWZSuche.h"
#include "platform/WorkFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const BenchFolder& Folder()
{
    static const BenchFolder folder("wzsuche");
    return folder;
}

const std::string& FullList()
{
    static const std::string path = WriteAllRows(Folder().dir + "/Alle.qxt");
    return path;
}

// An extract of every 2,000th combination (1,060 rows).
const std::string& Extract()
{
    static const std::string path = [] {
        const std::vector<TippSatz> all = AllRows();
        std::vector<TippSatz> rows;
        for (size_t i = 0; i < all.size(); i += 2000)
            rows.push_back(all[i]);
        return WriteRowsFile(Folder().dir + "/Auszug.qxt", rows);
    }();
    return path;
}

// The bytes given written through a flushed work file, in list-sized blocks.
void WriteFlushed(benchmark::State& state, const std::vector<TippSatz>& rows, const std::string& target)
{
    for (auto _ : state) {
        platform::WorkFile out(target);
        for (size_t i = 0; i < rows.size(); i += 16384)
            out.Write(rows.data() + i, std::min<size_t>(16384, rows.size() - i) * sizeof(TippSatz));
        benchmark::DoNotOptimize(out.Commit());
    }
}

std::vector<TippSatz> ReadRows(const std::string& path)
{
    std::vector<TippSatz> rows;
    TipListStream::ReadBlocks(path, [&](const TippSatz* r, int64_t n, int64_t) {
        rows.insert(rows.end(), r, r + n);
        return true;
    });
    return rows;
}

void BM_StreamListBaseline(benchmark::State& state)
{
    StreamListOnce(state, FullList());
}

void BM_GroupSearch(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    // eight rare numbers, three hits, one tabu number: 45,920 rows found
    const auto k = modWZSuche::LiesKriterien("03 09 14 22 27 31 38 44", "50", 3);
    const std::string out = Folder().dir + "/WZV.qxt";
    for (auto _ : state) {
        const auto e = modWZSuche::Suche(FullList(), out, k);
        if (!e.ok || e.gefunden != 45920) {
            state.SkipWithError("the search did not find its rows");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

void BM_FlushedWriteOfTheSearchResult(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const std::string out = Folder().dir + "/WZV.qxt";
    modWZSuche::Suche(FullList(), out, modWZSuche::LiesKriterien("03 09 14 22 27 31 38 44", "50", 3));
    const std::vector<TippSatz> rows = ReadRows(out);
    if (!Handled(state, "rows found", static_cast<int64_t>(rows.size()), 45920))
        return;
    WriteFlushed(state, rows, Folder().dir + "/Floor.qxt");
}

void BM_ShortenByExtract(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const std::string out = Folder().dir + "/Alle[K1].qxt";
    for (auto _ : state) {
        const auto e = modWZSuche::Kuerzen(FullList(), Extract(), out);
        if (e.status != modWZSuche::KuerzenErgebnis::Ok || e.n != 2118760 || e.k != 2118760 - 1060) {
            state.SkipWithError("the list was not shortened");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

void BM_FlushedWriteOfTheShortenedList(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    const std::string out = Folder().dir + "/Alle[K1].qxt";
    modWZSuche::Kuerzen(FullList(), Extract(), out);
    const std::vector<TippSatz> rows = ReadRows(out);
    if (!WholeList(state, Extract(), 1060) ||
        !Handled(state, "rows of the shortened list", static_cast<int64_t>(rows.size()), kAlleReihen - 1060))
        return;
    WriteFlushed(state, rows, Folder().dir + "/Floor.qxt");
}

void BM_BaseField(benchmark::State& state)
{
    if (!WholeList(state, FullList()))
        return;
    for (auto _ : state) {
        const auto e = modAngleichen::ErzeugeBasisfeld(FullList());
        if (!e.feld || e.zeilen != 2118760) {
            state.SkipWithError("the base field was not built");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

} // namespace

BENCHMARK(BM_StreamListBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlushedWriteOfTheSearchResult)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortenByExtract)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlushedWriteOfTheShortenedList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaseField)->Unit(benchmark::kMillisecond);
