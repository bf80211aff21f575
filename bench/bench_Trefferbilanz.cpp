// The hit balance of the full base list against 2,000 draws (counts and
// winnings per class for every row, the balance file rewritten and the
// winning rows written), beside the plain pass that compares every row with
// every draw by bit masks and writes the same two files, and beside the
// floor of streaming the inputs once and writing those files. Then the full base
// list against a pseudo list of 1,059,400 rows as pseudo draws, beside
// streaming the balance file and the pseudo list once, and beside that
// streaming with the evaluation's output written plainly.
#include "BaseListDraws.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "EchteZiehungen.h"

#include "analysis/modTrefferbilanz.h"
#include "core/Gewinnklassen.h"
#include "core/RecordFile.h"
#include "core/TipListInvert.h"
#include "core/TipListStream.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace {

constexpr int kZiehungen = BaseListDraws::kZiehungen;

struct Daten {
    BenchFolder folder{"trefferbilanz"};
    std::string list = folder.dir + "/Basis.qxt";
    std::string taf = modTrefferbilanz::BilanzDateiFuer(list);
    std::string hits = folder.dir + "/HITS.$$$";
    std::string draws = folder.dir + "/draws.dat";
    std::vector<ZiehungSatz> ziehungen = BaseListDraws(list, draws, 7).ziehungen;
    std::string echte = EchteZiehungenDatei(folder.dir + "/draws101.dat");
    int32_t anzEchte = static_cast<int32_t>(std::filesystem::file_size(echte) / sizeof(ZiehungSatz));
    Daten()
    {
        modTrefferbilanz::Aufbau a;
        modTrefferbilanz::BuildBalanceFile(list, taf, a);
    }
};

Daten& daten()
{
    static Daten d;
    return d;
}

// The inputs whole: every row of the base in the list and its balance file,
// every draw.
bool whole(benchmark::State& state)
{
    const Daten& d = daten();
    std::error_code ec;
    return WholeList(state, d.list) &&
           Handled(state, "balance records", RecordFile<BilanzSatz>(d.taf, true).Count(), kAlleReihen) &&
           Handled(state, "draws", static_cast<int64_t>(std::filesystem::file_size(d.draws, ec) / sizeof(ZiehungSatz)),
                   kZiehungen);
}

void HitBalance(benchmark::State& state, const std::string& draws, int32_t bis)
{
    Daten& d = daten();
    if (!whole(state))
        return;
    modTrefferbilanz::Auswertung a;
    a.ziehungsDatei = draws;
    a.bilanzDatei = d.taf;
    a.hitsDatei = d.hits;
    a.von = 1;
    a.bis = bis;
    a.lotterie = lotterie::Lotterie::Eurojackpot;
    std::string error;
    for (auto _ : state) {
        modTrefferbilanz::Stand s;
        if (modTrefferbilanz::EvaluateHitBalance(a, s, &error) != modTrefferbilanz::Ergebnis::Fertig)
            state.SkipWithError(error.c_str());
        state.counters["hits"] = static_cast<double>(s.SummeTreffer);
    }
}

void BM_HitBalanceIndexed(benchmark::State& state)
{
    HitBalance(state, daten().draws, kZiehungen);
}
BENCHMARK(BM_HitBalanceIndexed)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every row against every draw: two masks, a popcount and a table per draw;
// the balance file read and written in blocks, the winning rows appended.
void BM_HitBalanceEveryDrawBaseline(benchmark::State& state)
{
    Daten& d = daten();
    if (!whole(state))
        return;
    for (auto _ : state) {
        const PlainDrawTables plain(d.ziehungen);
        RecordFile<BilanzSatz> in(d.taf, true);
        const int64_t n = in.Count();
        FILE* out = std::fopen((d.folder.dir + "/plain.taf").c_str(), "wb");
        FILE* hits = std::fopen((d.folder.dir + "/plain.hits").c_str(), "wb");
        std::vector<BilanzSatz> buf(16384);
        std::vector<HitSatz> won;
        int64_t total = 0;
        for (int64_t first = 1; first <= n; first += 16384) {
            const int64_t got = in.ReadBlock(first, buf.data(), std::min<int64_t>(16384, n - first + 1));
            won.clear();
            for (int64_t j = 0; j < got; ++j) {
                BilanzSatz& b = buf[static_cast<size_t>(j)];
                uint64_t rm = 0;
                for (uint8_t v : b.Zahlen)
                    rm |= uint64_t{1} << v;
                int32_t c[14] = {};
                double g = 0;
                for (size_t i = 0; i < plain.mask.size(); ++i)
                    if (const int k = plain.Klasse(i, rm, b.Eurozahlen)) {
                        ++c[k];
                        g += plain.quote[i][static_cast<size_t>(k)];
                    }
                bool any = false;
                for (int k = 1; k <= 13; ++k) {
                    b.RangTreffer[k - 1] = static_cast<int16_t>(c[k]);
                    any |= c[k] > 0;
                    total += c[k];
                }
                b.Gewinn = g;
                if (any) {
                    HitSatz h;
                    h.Zeile = b.Zeile;
                    std::copy_n(b.Zahlen, 5, h.Zahlen);
                    std::copy_n(b.Eurozahlen, 2, h.Eurozahlen);
                    std::copy_n(b.RangTreffer, 13, h.RangTreffer);
                    h.Gewinn = g;
                    won.push_back(h);
                }
            }
            std::fwrite(buf.data(), sizeof(BilanzSatz), static_cast<size_t>(got), out);
            std::fwrite(won.data(), sizeof(HitSatz), won.size(), hits);
        }
        for (FILE* f : {out, hits}) {
            std::fflush(f);
            ::fsync(fileno(f));
            std::fclose(f);
        }
        state.counters["hits"] = static_cast<double>(total);
    }
}
BENCHMARK(BM_HitBalanceEveryDrawBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);

// The floor: the balance file and the draws streamed once, the balance file
// and as many winning-row records as the evaluation writes written in large
// blocks and flushed to disk.
void HitBalanceFloor(benchmark::State& state, const std::string& draws)
{
    Daten& d = daten();
    if (!whole(state))
        return;
    const auto gewonnen = static_cast<int64_t>(std::filesystem::exists(d.hits) ? std::filesystem::file_size(d.hits) / sizeof(HitSatz) : 0);
    for (auto _ : state) {
        std::ifstream(draws, std::ios::binary).ignore(std::numeric_limits<std::streamsize>::max());
        RecordFile<BilanzSatz> in(d.taf, true);
        const int64_t n = in.Count();
        FILE* out = std::fopen((d.folder.dir + "/floor.taf").c_str(), "wb");
        FILE* hits = std::fopen((d.folder.dir + "/floor.hits").c_str(), "wb");
        std::vector<BilanzSatz> buf(16384);
        std::vector<HitSatz> won(16384);
        int64_t geschrieben = 0;
        for (int64_t first = 1; first <= n; first += 16384) {
            const int64_t got = in.ReadBlock(first, buf.data(), std::min<int64_t>(16384, n - first + 1));
            const int64_t w = std::min(got, gewonnen - geschrieben);
            for (int64_t j = 0; j < w; ++j)
                won[static_cast<size_t>(j)].Zeile = buf[static_cast<size_t>(j)].Zeile;
            std::fwrite(buf.data(), sizeof(BilanzSatz), static_cast<size_t>(got), out);
            std::fwrite(won.data(), sizeof(HitSatz), static_cast<size_t>(w), hits);
            geschrieben += w;
        }
        for (FILE* f : {out, hits}) {
            std::fflush(f);
            ::fsync(fileno(f));
            std::fclose(f);
        }
        state.counters["won"] = static_cast<double>(geschrieben);
    }
}
void BM_HitBalanceStreamAndWriteBaseline(benchmark::State& state)
{
    HitBalanceFloor(state, daten().draws);
}
BENCHMARK(BM_HitBalanceStreamAndWriteBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same over the 101 shared real draws; the floor counts the winning rows
// of the run before it.
void BM_HitBalanceIndexed101(benchmark::State& state)
{
    HitBalance(state, daten().echte, daten().anzEchte);
}
BENCHMARK(BM_HitBalanceIndexed101)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HitBalanceStreamAndWriteBaseline101(benchmark::State& state)
{
    HitBalanceFloor(state, daten().echte);
}
BENCHMARK(BM_HitBalanceStreamAndWriteBaseline101)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every second combination and 20 more as pseudo draws, 1,059,400 rows:
// the most a list may hold before the window offers to invert it.
struct Pseudo {
    std::string list = daten().folder.dir + "/Pseudo.qxt";
    Pseudo()
    {
        auto rows = AllRows();
        std::vector<TippSatz> half;
        half.reserve(static_cast<size_t>(TipListInvert::kRatsamAb));
        for (size_t i = 0; i < rows.size(); i += 2)
            half.push_back(rows[i]);
        for (size_t i = 1; static_cast<int64_t>(half.size()) < TipListInvert::kRatsamAb; i += 2)
            half.push_back(rows[i]);
        std::ofstream(list, std::ios::binary)
            .write(reinterpret_cast<const char*>(half.data()), static_cast<std::streamsize>(half.size() * sizeof(TippSatz)));
    }
};

Pseudo& pseudo()
{
    static Pseudo p;
    return p;
}

void BM_PseudoHitBalance(benchmark::State& state)
{
    Daten& d = daten();
    if (!whole(state) || !WholeList(state, pseudo().list, TipListInvert::kRatsamAb))
        return;
    modTrefferbilanz::PseudoAuswertung a;
    a.pseudoListe = pseudo().list;
    a.bilanzDatei = d.taf;
    a.hitsDatei = d.hits;
    std::string error;
    for (auto _ : state) {
        modTrefferbilanz::Stand s;
        int32_t p = 0;
        if (modTrefferbilanz::EvaluatePseudoDraws(a, s, p, &error) != modTrefferbilanz::Ergebnis::Fertig)
            state.SkipWithError(error.c_str());
        state.counters["hits"] = static_cast<double>(s.SummeTreffer);
        state.counters["pseudo"] = p;
    }
}
BENCHMARK(BM_PseudoHitBalance)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both files the pseudo evaluation reads, streamed once in blocks; with
// `write` also the bytes it writes (the balance file and one winning-row
// record per row), plainly written and flushed to disk.
void StreamBoth(benchmark::State& state, bool write)
{
    Daten& d = daten();
    const std::string list = pseudo().list;
    if (!whole(state) || !WholeList(state, list, TipListInvert::kRatsamAb))
        return;
    for (auto _ : state) {
        int64_t sum = 0;
        RecordFile<BilanzSatz> in(d.taf, true);
        const int64_t n = in.Count();
        FILE* out = write ? std::fopen((d.folder.dir + "/plain.taf").c_str(), "wb") : nullptr;
        FILE* hits = write ? std::fopen((d.folder.dir + "/plain.hits").c_str(), "wb") : nullptr;
        std::vector<BilanzSatz> buf(16384);
        std::vector<HitSatz> won(16384);
        for (int64_t first = 1; first <= n; first += 16384) {
            const int64_t got = in.ReadBlock(first, buf.data(), std::min<int64_t>(16384, n - first + 1));
            for (int64_t j = 0; j < got; ++j) {
                sum += buf[static_cast<size_t>(j)].Zahlen[0];
                won[static_cast<size_t>(j)].Zeile = buf[static_cast<size_t>(j)].Zeile;
            }
            if (write) {
                std::fwrite(buf.data(), sizeof(BilanzSatz), static_cast<size_t>(got), out);
                std::fwrite(won.data(), sizeof(HitSatz), static_cast<size_t>(got), hits);
            }
        }
        TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t count, int64_t) {
            for (int64_t k = 0; k < count; ++k)
                sum += rows[k].Zahlen[0];
            return true;
        });
        if (write)
            for (FILE* f : {out, hits}) {
                std::fflush(f);
                ::fsync(fileno(f));
                std::fclose(f);
            }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PseudoStreamBothFilesBaseline(benchmark::State& state)
{
    StreamBoth(state, false);
}
BENCHMARK(BM_PseudoStreamBothFilesBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PseudoStreamAndWriteBaseline(benchmark::State& state)
{
    StreamBoth(state, true);
}
BENCHMARK(BM_PseudoStreamAndWriteBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
