// The follow-on rows filter and the even/odd column filter over all
// 2,118,760 rows, backup and swap included, against the plain baseline of copying the list once and
// rewriting it once through a work file.
#include "BenchFolder.h"
#include "Handled.h"
#include "AllRows.h"
#include "SafeRewrite.h"
#include "core/Globals.h"
#include "core/Records.h"
#include "filters/zusatz/modZF01.h"
#include "filters/zusatz/modZF07.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "tiplist/Document.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string& Dir()
{
    static const BenchFolder folder("zusatzfilter");
    return folder.dir;
}

// Every combination in order, with slip numbers.
const std::string& FullList()
{
    static const std::string path = [] {
        const std::string p = Dir() + "/alle.qxt";
        std::vector<TippSatz> rows = AllRows();
        for (TippSatz& t : rows)
            t.SetScheinNr("0000001");
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(rows.data(), sizeof(TippSatz), rows.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void FreshWorkList(const std::string& list, const std::string& ini)
{
    fs::copy_file(FullList(), list, fs::copy_options::overwrite_existing);
    FILE* f = std::fopen(ini.c_str(), "wb");
    std::fputs("[SYSTEMAUSWAHL]\r\n", f);
    std::fclose(f);
}

// Baseline: one copy of the list (the backup) and one rewrite through a
// work file renamed over it (the swap).
void BM_CopyAndRewriteBaseline(benchmark::State& state)
{
    const std::string list = Dir() + "/basis.qxt", ini = Dir() + "/basis.ini";
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorkList(list, ini);
        state.ResumeTiming();
        fs::copy_file(list, Dir() + "/basis.bak", fs::copy_options::overwrite_existing);
        if (!Handled(state, "bytes rewritten", SafeRewrite(list, Dir() + "/basis.flt"), 50850240))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}

// The run as the window starts it: the pass, the document's backup at the
// swap (without it the list keeps its rows); a run that did not judge every
// row or left the list other than its survivors measured nothing.
int32_t RunOnFullList(benchmark::State& state, modZusatzfilter::RunOptions& o,
                      const modZusatzfilter::Criterion& keep)
{
    o.checkWahlzahlen = false;
    const auto r = modZusatzfilter::RunFilter(keep, o);
    std::error_code ec;
    const auto size = fs::file_size(o.list, ec);
    if (r.outcome != modZusatzfilter::Outcome::Done || r.before != 2118760 || r.kept <= 0 ||
        r.kept >= r.before || ec || size != static_cast<uintmax_t>(r.kept) * sizeof(TippSatz)) {
        state.SkipWithError("the filter did not run over the whole list");
        return -1;
    }
    return r.kept;
}

// A fresh full list open, untimed, and ZF01's options for it.
modZusatzfilter::RunOptions FreshZF01(benchmark::State& state, const std::string& list, const std::string& ini)
{
    state.PauseTiming();
    FreshWorkList(list, ini);
    tiplist::Document::Instance().Name(list, ini);
    tiplist::Document::Instance().Backup().Drop(list, ini);
    gFilterTempDatei.clear();
    state.ResumeTiming();
    modZusatzfilter::RunOptions o;
    o.list = list;
    o.companion = ini;
    o.key = "ZF01";
    o.settings = [] { return modZF01::SettingsText("2", "3"); };
    return o;
}

void BM_ZF01FullList(benchmark::State& state)
{
    const std::string list = Dir() + "/liste.qxt", ini = Dir() + "/liste.ini";
    int64_t kept = 0;
    for (auto _ : state) {
        modZusatzfilter::RunOptions o = FreshZF01(state, list, ini);
        kept = RunOnFullList(state, o, modZF01::Folgereihe(2, 3));
        if (kept < 0)
            break;
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}

void BM_ZF07FullList(benchmark::State& state)
{
    const std::string list = Dir() + "/kolonnen.qxt", ini = Dir() + "/kolonnen.ini";
    modZF07::Ticks ticks{};
    ticks[13] = ticks[8] = ticks[0] = true;
    int64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorkList(list, ini);
        tiplist::Document::Instance().Name(list, ini);
        gFilterTempDatei.clear();
        state.ResumeTiming();
        modZusatzfilter::RunOptions o;
        o.list = list;
        o.companion = ini;
        o.key = "ZF07";
        o.settings = [&] { return " " + modZF07::SettingsText(ticks); };
        kept = RunOnFullList(state, o, modZF07::Kolonnen(ticks));
        if (kept < 0)
            break;
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}

// A run over the whole list that keeps every row, as its window starts it
// through the document: without the take-back's pair (argument 0, the
// baseline) and with it (1), which the run makes only once it is about to
// take rows. Every row judged and kept, the list as it was.
void BM_ZF01KeepsEveryRow(benchmark::State& state)
{
    const bool backup = state.range(0) != 0;
    const std::string list = Dir() + "/bleiben.qxt", ini = Dir() + "/bleiben.ini";
    int64_t kept = 0;
    for (auto _ : state) {
        modZusatzfilter::RunOptions o = FreshZF01(state, list, ini);
        o.backup = backup;
        o.checkWahlzahlen = false;
        const auto r = modZusatzfilter::RunFilter([](const TippSatz&) { return true; }, o);
        std::error_code ec;
        if (r.outcome != modZusatzfilter::Outcome::Done || r.before != 2118760 || r.kept != r.before ||
            fs::file_size(list, ec) != 50850240 || ec) {
            state.SkipWithError(("the run did not keep every row of the whole list: " + r.error).c_str());
            break;
        }
        kept = r.kept;
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50850240);
}

BENCHMARK(BM_CopyAndRewriteBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZF01FullList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZF07FullList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZF01KeepsEveryRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
