// Opening a tip list of all 2,118,760 rows: the clean-up pass (which gives
// every row a slip number, as the base list has none) against plain
// streaming of the same 50,850,240 bytes, read only and read plus rewritten;
// and the opening of a list that is already clean and numbered, which reads
// the list and writes nothing.
#include "BenchFolder.h"
#include "Handled.h"
#include "AllRows.h"
#include "SafeRewrite.h"
#include "StreamBaseline.h"
#include "core/Quellkennung.h"
#include "core/Records.h"
#include "core/modGetID.h"
#include "tiplist/ListChanges.h"
#include "tiplist/modTippliste.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The base list: every combination in order, only flag 31 set.
const std::string& PristineList()
{
    static const std::string path = [] {
        static const BenchFolder folder("tiplist");
        std::string p = folder.dir + "/basis.qxt";
        std::vector<TippSatz> rows = AllRows();
        for (TippSatz& t : rows) {
            t.FilterFlags = 1 << 30;
            t.FilterTreffer = 1;
        }
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(rows.data(), sizeof(TippSatz), rows.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

std::string WorkList()
{
    return (fs::path(PristineList()).parent_path() / "arbeit.qxt").string();
}

// Baseline: read a list's bytes once, front to back.
void StreamBytes(benchmark::State& state, const std::string& p)
{
    std::vector<char> buf(16384 * sizeof(TippSatz));
    for (auto _ : state) {
        FILE* f = std::fopen(p.c_str(), "rb");
        size_t total = 0, n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
            total += n;
        std::fclose(f);
        benchmark::DoNotOptimize(total);
        if (!Handled(state, "bytes read", static_cast<int64_t>(total), 50850240))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}

void BM_StreamBaseListBytes(benchmark::State& state)
{
    StreamBytes(state, PristineList());
}
BENCHMARK(BM_StreamBaseListBytes)->Unit(benchmark::kMillisecond);

// Baseline of a safe rewrite: stream the bytes into a work file, flush it to
// disk and rename it over the target, as the clean-up pass must.
void BM_RewriteBaseListBytes(benchmark::State& state)
{
    const std::string& p = PristineList();
    const std::string work = WorkList(), tmp = work + ".tmp";
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(p, work, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (!Handled(state, "bytes rewritten", SafeRewrite(work, tmp), 50850240))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}
BENCHMARK(BM_RewriteBaseListBytes)->Unit(benchmark::kMillisecond);

// The clean-up pass of an opening; the argument is the number of tips per
// slip (1 draws a new slip number for every row).
void BM_CleanTipplisteBaseList(benchmark::State& state)
{
    const std::string work = WorkList();
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(PristineList(), work, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        auto r = modTippliste::CleanTippliste(work, static_cast<int>(state.range(0)), 12);
        if (!r.ok || r.kept != 2118760 || r.numbered != 2118760) {
            state.SkipWithError(r.error.c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}
BENCHMARK(BM_CleanTipplisteBaseList)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

// The base list numbered once, as the first opening leaves it.
const std::string& NumberedList()
{
    static const std::string path = [] {
        std::string p = (fs::path(PristineList()).parent_path() / "nummeriert.qxt").string();
        fs::copy_file(PristineList(), p, fs::copy_options::overwrite_existing);
        modTippliste::CleanTippliste(p, 4, 12);
        return p;
    }();
    return path;
}

// Baseline of the opening: the numbered list's bytes read once.
void BM_StreamNumberedListBytes(benchmark::State& state)
{
    StreamBytes(state, NumberedList());
}
BENCHMARK(BM_StreamNumberedListBytes)->Unit(benchmark::kMillisecond);

// The clean-up pass over a clean, numbered list: one read, no rewrite.
void BM_CleanTipplisteNumberedList(benchmark::State& state)
{
    const std::string& p = NumberedList();
    for (auto _ : state) {
        auto r = modTippliste::CleanTippliste(p, 4, 12);
        if (!r.ok || r.rewritten || r.kept != 2118760)
            state.SkipWithError("the clean list was not left alone");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}
BENCHMARK(BM_CleanTipplisteNumberedList)->Unit(benchmark::kMillisecond);

// What an opening reads of a clean list: the clean-up pass, which gathers
// the counts by passed filters in the same read.
void BM_OpenNumberedList(benchmark::State& state)
{
    const std::string& p = NumberedList();
    for (auto _ : state) {
        auto r = modTippliste::CleanTippliste(p, 4, 12, true);
        if (!r.ok || r.rewritten || !r.sumsOk || r.sums.sums[1] != 2118760)
            state.SkipWithError("opening failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}
BENCHMARK(BM_OpenNumberedList)->Unit(benchmark::kMillisecond);

// RESET's check of what changed since the backup reads the list's rows and
// sums their slip numbers, numbers, filters and marks; its plain baseline
// reads the same list in blocks and touches every row.
void BM_ReadNumberedListBlocks(benchmark::State& state)
{
    StreamListOnce(state, NumberedList());
}
BENCHMARK(BM_ReadNumberedListBlocks)->Unit(benchmark::kMillisecond);

// The four sums taken row by row, field by field: what the check must give.
const tiplist::ListState& RowByRowSums()
{
    static const tiplist::ListState want = [] {
        quellkennung::Summe slips, numbers, filters, marks;
        int64_t rows = 0;
        TipListStream::ReadBlocks(NumberedList(), [&](const TippSatz* r, int64_t n, int64_t) {
            for (int64_t i = 0; i < n; ++i, ++rows) {
                slips.Add(r[i].ScheinNr, sizeof r[i].ScheinNr);
                numbers.Add(&r[i].IdNr, sizeof r[i].IdNr);
                numbers.Add(r[i].Zahlen, sizeof r[i].Zahlen);
                numbers.Add(r[i].Eurozahlen, sizeof r[i].Eurozahlen);
                filters.Add(&r[i].FilterFlags, sizeof r[i].FilterFlags);
                filters.Add(&r[i].FilterTreffer, sizeof r[i].FilterTreffer);
                marks.Add(&r[i].Markiert, sizeof r[i].Markiert);
            }
            return true;
        });
        tiplist::ListState s;
        s.rows = rows;
        s.slips = slips.Wert();
        s.numbers = numbers.Wert();
        s.filters = filters.Wert();
        s.marks = marks.Wert();
        return s;
    }();
    return want;
}

void BM_MeasureNumberedList(benchmark::State& state)
{
    const tiplist::ListState& want = RowByRowSums();
    const std::string companion = NumberedList() + ".ini";   // none there: the list alone
    for (auto _ : state) {
        tiplist::ListState s;
        if (!tiplist::MeasureList(NumberedList(), companion, -1, s) || s.rows != 2118760 || want.rows != 2118760 ||
            s.slips != want.slips || s.numbers != want.numbers || s.filters != want.filters || s.marks != want.marks)
            state.SkipWithError("the sums differ from those taken row by row");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}
BENCHMARK(BM_MeasureNumberedList)->Unit(benchmark::kMillisecond);

} // namespace
