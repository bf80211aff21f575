// Winnings of the full base list against 2,000 draws and against the 101
// shared real draws, beside the plain pass
// that compares every row with every draw by bit masks (same file reading
// and writing) and beside the floor of streaming the inputs once and writing
// the file; and the overview of the full list exported as HTML, beside
// writing the same bytes plainly (also flushed to disk).
#include "BaseListDraws.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "EchteZiehungen.h"

#include "analysis/FormGEWINNE.h"
#include "analysis/modGewinne.h"
#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/TipListStream.h"
#include "platform/WorkFile.h"
#include "platform/ui/Grid.h"
#include "tiplist/Document.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

constexpr int kZiehungen = BaseListDraws::kZiehungen;

struct Daten {
    BenchFolder folder{"gewinne"};
    std::string list = folder.dir + "/Basis.qxt";
    std::string draws = folder.dir + "/draws.dat";
    std::vector<ZiehungSatz> ziehungen = BaseListDraws(list, draws, 99).ziehungen;
    std::string echte = EchteZiehungenDatei(folder.dir + "/draws101.dat");
    int32_t anzEchte = static_cast<int32_t>(std::filesystem::file_size(echte) / sizeof(ZiehungSatz));
};

Daten& daten()
{
    static Daten d;
    return d;
}

// The inputs whole: every row of the base and every draw.
bool whole(benchmark::State& state, const Daten& d)
{
    std::error_code ec;
    return WholeList(state, d.list) &&
           Handled(state, "draws", static_cast<int64_t>(std::filesystem::file_size(d.draws, ec) / sizeof(ZiehungSatz)),
                   kZiehungen);
}

// Every row's winnings record in the file a pass wrote.
bool everyRowWritten(benchmark::State& state, const std::string& hit)
{
    std::error_code ec;
    return Handled(state, "winnings records", static_cast<int64_t>(std::filesystem::file_size(hit, ec) / sizeof(GewinnSatz)),
                   kAlleReihen);
}

void BM_WinningsIndexed(benchmark::State& state)
{
    Daten& d = daten();
    modGewinne::Lauf lauf;
    lauf.threads = static_cast<unsigned>(state.range(0));
    if (!whole(state, d))
        return;
    for (auto _ : state) {
        const auto r = modGewinne::ComputeWinnings(d.list, d.draws, 1, kZiehungen, lotterie::Lotterie::Eurojackpot, d.folder.dir + "/Basis.hit", lauf);
        if (r.ergebnis != modGewinne::Ergebnis::Fertig) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        if (!Handled(state, "rows", r.rows, kAlleReihen) || !everyRowWritten(state, d.folder.dir + "/Basis.hit"))
            break;
    }
}
BENCHMARK(BM_WinningsIndexed)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same over the 101 shared real draws.
void BM_WinningsIndexed101(benchmark::State& state)
{
    Daten& d = daten();
    modGewinne::Lauf lauf;
    lauf.threads = static_cast<unsigned>(state.range(0));
    if (!whole(state, d))
        return;
    for (auto _ : state) {
        const auto r = modGewinne::ComputeWinnings(d.list, d.echte, 1, d.anzEchte, lotterie::Lotterie::Eurojackpot, d.folder.dir + "/Basis.hit", lauf);
        if (r.ergebnis != modGewinne::Ergebnis::Fertig) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        if (!Handled(state, "rows", r.rows, kAlleReihen) || !everyRowWritten(state, d.folder.dir + "/Basis.hit"))
            break;
    }
    state.counters["draws"] = d.anzEchte;
}
BENCHMARK(BM_WinningsIndexed101)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// EuroMillions over the 2,000 draws dated before 10.05.2011 (twelve classes
// on their days, Arg 0) and the same draws dated after it (2+0 in each,
// Arg 1, the baseline): the days without 2+0 cost no more. Each run checks
// that every row got its record, that 2+0 paid nothing before its day and
// that the other twelve classes paid the same in both.
struct EmDaten {
    std::string draws[2];
    EmDaten()
    {
        Daten& d = daten();
        const char* datum[2] = {"07.05.2010", "13.05.2011"};
        for (int i = 0; i < 2; ++i) {
            std::vector<ZiehungSatz> z = d.ziehungen;
            for (ZiehungSatz& x : z)
                x.SetDatum(datum[i]);
            draws[i] = d.folder.dir + "/em" + std::to_string(i) + ".dat";
            std::ofstream(draws[i], std::ios::binary)
                .write(reinterpret_cast<const char*>(z.data()), static_cast<std::streamsize>(z.size() * sizeof(ZiehungSatz)));
        }
    }
};

void BM_WinningsEuroMillionsBefore2011(benchmark::State& state)
{
    Daten& d = daten();
    static EmDaten em;
    static double andereKlassen[2] = {-1, -1};
    const auto i = static_cast<size_t>(state.range(0));
    const std::string hit = d.folder.dir + "/em.hit";
    for (auto _ : state) {
        const auto r = modGewinne::ComputeWinnings(d.list, em.draws[i], 1, kZiehungen, lotterie::Lotterie::EuroMillions, hit);
        if (r.ergebnis != modGewinne::Ergebnis::Fertig)
            state.SkipWithError(r.error.c_str());
    }
    // what the run handled: a record per row, 2+0 only on its days
    const int64_t rows = TipListStream::CountRows(d.list).rows;
    std::ifstream in(hit, std::ios::binary);
    std::vector<GewinnSatz> buf(1 << 16);
    int64_t records = 0;
    double zweiNull = 0, andere = 0;
    while (in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(buf.size() * sizeof(GewinnSatz))) ||
           in.gcount() > 0) {
        const auto n = static_cast<size_t>(in.gcount()) / sizeof(GewinnSatz);
        for (size_t k = 0; k < n; ++k) {
            zweiNull += buf[k].Gewinn[12];
            for (int c = 0; c < 12; ++c)
                andere += buf[k].Gewinn[c];
        }
        records += static_cast<int64_t>(n);
    }
    andereKlassen[i] = andere;
    if (records != rows)
        state.SkipWithError("not every row's winnings written");
    else if ((zweiNull == 0) != (i == 0))
        state.SkipWithError(i == 0 ? "2+0 paid before its day" : "2+0 paid nothing");
    else if (andereKlassen[0] >= 0 && andereKlassen[1] >= 0 && std::llround(andereKlassen[0]) != std::llround(andereKlassen[1]))
        state.SkipWithError("the other classes paid otherwise");
    state.counters["rows"] = static_cast<double>(records);
    state.counters["draws"] = kZiehungen;
    state.counters["paid_2_0"] = zweiNull;
}
BENCHMARK(BM_WinningsEuroMillionsBefore2011)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every row against every draw: two masks, a popcount and a table per draw.
void BM_WinningsEveryDrawBaseline(benchmark::State& state)
{
    Daten& d = daten();
    if (!whole(state, d))
        return;
    for (auto _ : state) {
        const PlainDrawTables plain(d.ziehungen);
        const std::string out = d.folder.dir + "/plain.hit";
        FILE* f = std::fopen(out.c_str(), "wb");
        std::vector<GewinnSatz> buf;
        TipListStream::ReadBlocks(d.list, [&](const TippSatz* rows, int64_t n, int64_t) {
            buf.assign(static_cast<size_t>(n), GewinnSatz{});
            for (int64_t j = 0; j < n; ++j) {
                const TippSatz& t = rows[j];
                uint64_t rm = 0;
                for (uint8_t v : t.Zahlen)
                    rm |= uint64_t{1} << v;
                double s[14] = {};
                for (size_t i = 0; i < plain.mask.size(); ++i)
                    if (const int k = plain.Klasse(i, rm, t.Eurozahlen))
                        s[k] += plain.quote[i][static_cast<size_t>(k)];
                GewinnSatz& g = buf[static_cast<size_t>(j)];
                std::copy_n(t.Zahlen, 5, g.Zahlen);
                std::copy_n(t.Eurozahlen, 2, g.Eurozahlen);
                std::copy_n(s + 1, 13, g.Gewinn);
            }
            std::fwrite(buf.data(), sizeof(GewinnSatz), buf.size(), f);
            return true;
        });
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        if (!everyRowWritten(state, out))
            break;
    }
}
BENCHMARK(BM_WinningsEveryDrawBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// The row-by-row way of short lists over the whole list: each row through
// the pair index, one thread, the same file written.
void BM_WinningsRowByRow(benchmark::State& state)
{
    Daten& d = daten();
    const auto bereich = modGewinne::Bereich::Lade(d.draws, 1, kZiehungen, lotterie::Lotterie::Eurojackpot);
    if (!whole(state, d))
        return;
    for (auto _ : state) {
        FILE* f = std::fopen((d.folder.dir + "/rows.hit").c_str(), "wb");
        std::vector<GewinnSatz> buf;
        std::vector<uint64_t> scratch;
        modGewinne::Summen s;
        TipListStream::ReadBlocks(d.list, [&](const TippSatz* rows, int64_t n, int64_t) {
            buf.resize(static_cast<size_t>(n));
            for (int64_t j = 0; j < n; ++j) {
                GewinnSatz& g = buf[static_cast<size_t>(j)];
                std::copy_n(rows[j].Zahlen, 5, g.Zahlen);
                std::copy_n(rows[j].Eurozahlen, 2, g.Eurozahlen);
                bereich->Gewinne(rows[j].Zahlen, rows[j].Eurozahlen, s, scratch);
                std::copy_n(s.begin() + 1, 13, g.Gewinn);
            }
            std::fwrite(buf.data(), sizeof(GewinnSatz), buf.size(), f);
            return true;
        });
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
    }
    // a winnings record for every row of the list
    everyRowWritten(state, d.folder.dir + "/rows.hit");
}
BENCHMARK(BM_WinningsRowByRow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the list and the draws streamed once and the winnings file's
// bytes (one record per row) written in large blocks and flushed to disk.
void WinningsFloor(benchmark::State& state, const std::string& draws)
{
    Daten& d = daten();
    if (!whole(state, d))
        return;
    for (auto _ : state) {
        std::ifstream(draws, std::ios::binary).ignore(std::numeric_limits<std::streamsize>::max());
        const std::string out = d.folder.dir + "/floor.hit";
        FILE* f = std::fopen(out.c_str(), "wb");
        std::vector<GewinnSatz> buf;
        TipListStream::ReadBlocks(d.list, [&](const TippSatz* rows, int64_t n, int64_t) {
            buf.resize(static_cast<size_t>(n));
            for (int64_t j = 0; j < n; ++j) {
                std::copy_n(rows[j].Zahlen, 5, buf[static_cast<size_t>(j)].Zahlen);
                std::copy_n(rows[j].Eurozahlen, 2, buf[static_cast<size_t>(j)].Eurozahlen);
            }
            std::fwrite(buf.data(), sizeof(GewinnSatz), buf.size(), f);
            return true;
        });
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        if (!everyRowWritten(state, out))
            break;
    }
}
void BM_WinningsStreamAndWriteBaseline(benchmark::State& state)
{
    WinningsFloor(state, daten().draws);
}
BENCHMARK(BM_WinningsStreamAndWriteBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WinningsStreamAndWriteBaseline101(benchmark::State& state)
{
    WinningsFloor(state, daten().echte);
}
BENCHMARK(BM_WinningsStreamAndWriteBaseline101)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- the overview report ---

struct Fenster {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<analysis::FormGEWINNE> w;
    std::string report;
    Fenster()
    {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        Daten& d = daten();
        ::setenv("TIRVO_HOME", d.folder.dir.c_str(), 1);
        ::setenv("TIRVO_SHELL_LOG", (d.folder.dir + "/shell.log").c_str(), 1);
        app = std::make_unique<QApplication>(argc, argv);
        gZiehungsDatei = d.draws;
        tiplist::Document::Instance().Name(d.list, "");
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        const std::string hit = d.folder.dir + "/Basis.hit";
        modGewinne::ComputeWinnings(d.list, d.draws, 1, kZiehungen, lotterie::Lotterie::Eurojackpot, hit);
        w = std::make_unique<analysis::FormGEWINNE>();
        w->EnsureLoaded();
        w->LoadWinningsFile(hit);
        report = w->ReportPath(true);
    }
};

Fenster& fenster()
{
    static Fenster f;
    return f;
}

void BM_OverviewReportHtml(benchmark::State& state)
{
    Fenster& f = fenster();
    if (!Handled(state, "rows in the overview", f.w->findChild<ui::Grid*>("sevGrid1")->Rows(), kAlleReihen))
        return;
    for (auto _ : state)
        if (!f.w->WriteReport(true))
            state.SkipWithError("report not written");
    state.counters["rows"] = f.w->findChild<ui::Grid*>("sevGrid1")->Rows();
}
BENCHMARK(BM_OverviewReportHtml)->Unit(benchmark::kMillisecond)->Iterations(2);

// The report's bytes written plainly through the program's work file: one
// write a megabyte, flushed to disk and put in place of the earlier file.
void BM_OverviewReportBytesBaseline(benchmark::State& state)
{
    Fenster& f = fenster();
    if (!Handled(state, "rows in the overview", f.w->findChild<ui::Grid*>("sevGrid1")->Rows(), kAlleReihen))
        return;
    if (!std::filesystem::exists(f.report))
        f.w->WriteReport(true);
    std::string bytes;
    {
        std::ifstream in(f.report, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string out = daten().folder.dir + "/plain.htm";
    for (auto _ : state) {
        platform::WorkFile file(out);
        for (size_t at = 0; at < bytes.size(); at += 1 << 20)
            if (!file.Write(bytes.data() + at, std::min<size_t>(1 << 20, bytes.size() - at)))
                state.SkipWithError("write");
        if (!file.Commit())
            state.SkipWithError("commit");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OverviewReportBytesBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
