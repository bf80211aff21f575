// The prize-class count of the tip-list comparison: all 2,118,760 rows (with
// Euro numbers, and without as the base list has none) against 101, 1,000
// and 2,000 draws beside the plain count (each row's main and Euro
// masks against each draw with a popcount) and beside the floor of streaming
// the list once and writing its result line, and against a 1,059,400-row tip
// list as pseudo draws beside streaming both lists once. And a run over 200
// lists of 10,000 rows against 101 draws beside streaming each list once and
// writing its line.
#include "AllRows.h"
#include "BenchFolder.h"
#include "analysis/modTippvergleich.h"
#include "core/TipListStream.h"
#include "platform/WorkFile.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using modTrefferzaehlung::EuroZiehung;

const BenchFolder& Folder()
{
    static const BenchFolder folder("tippvergleich");
    return folder;
}

// every combination with Euro numbers spread over 1..12
std::vector<TippSatz> Rows()
{
    std::vector<TippSatz> rows = AllRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].Eurozahlen[0] = static_cast<uint8_t>(1 + i % 12);
        rows[i].Eurozahlen[1] = static_cast<uint8_t>(1 + (i / 12 + 1 + i % 12) % 12);
    }
    return rows;
}

std::string Write(const std::string& name, const std::vector<TippSatz>& rows)
{
    const std::string path = Folder().dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(rows.data(), sizeof(TippSatz), rows.size(), f);
    std::fclose(f);
    return path;
}

const std::string& FullList()
{
    static const std::string path = Write("alle.qxt", Rows());
    return path;
}

// the base list as the program makes it: no Euro numbers
const std::string& BaseList()
{
    static const std::string path = Write("basis.qxt", AllRows());
    return path;
}

// every second combination: 1,059,380 rows, padded to 1,059,400
const std::string& HalfList()
{
    static const std::string path = [] {
        const std::vector<TippSatz> all = Rows();
        std::vector<TippSatz> half;
        for (size_t i = 0; i < all.size(); i += 2)
            half.push_back(all[i]);
        while (half.size() < 1059400)
            half.push_back(all[half.size()]);
        return Write("halb.qxt", half);
    }();
    return path;
}

std::vector<EuroZiehung> Draws(int n)
{
    std::vector<EuroZiehung> out;
    uint32_t s = 2022;
    auto next = [&](int m) {
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(m));
    };
    while (static_cast<int>(out.size()) < n) {
        EuroZiehung d;
        int k = 0;
        while (k < 5) {
            const int z = 1 + next(50);
            if (!(d.haupt >> z & 1)) {
                d.haupt |= modTrefferzaehlung::Zahlenmenge{1} << z;
                ++k;
            }
        }
        const int a = 1 + next(12);
        int b = 1 + next(12);
        while (b == a)
            b = 1 + next(12);
        d.euro = static_cast<uint16_t>((1u << a) | (1u << b));
        out.push_back(d);
    }
    return out;
}

void BM_PlainMaskPopcount(benchmark::State& state)
{
    const auto draws = Draws(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        modTrefferzaehlung::Klassenhistogramm hist{};
        TipListStream::ReadBlocks(FullList(), [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t k = 0; k < n; ++k) {
                modTrefferzaehlung::Zahlenmenge m = 0;
                for (uint8_t z : rows[k].Zahlen)
                    m |= modTrefferzaehlung::Zahlenmenge{1} << z;
                const uint16_t e = static_cast<uint16_t>((1u << rows[k].Eurozahlen[0]) | (1u << rows[k].Eurozahlen[1]));
                for (const EuroZiehung& d : draws)
                    ++hist[static_cast<size_t>(std::popcount(m & d.haupt) + 10 * std::popcount(static_cast<unsigned>(e & d.euro)))];
            }
            return true;
        });
        benchmark::DoNotOptimize(hist.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

void TableCount(benchmark::State& state, const std::string& list)
{
    const auto draws = Draws(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const modTrefferzaehlung::Trefferklassen t(draws);
        modTippvergleich::Ergebnis r;
        bool stopped = false;
        modTippvergleich::EvaluateTipListOverDraws(list, t, 1, {}, nullptr, r, stopped);
        benchmark::DoNotOptimize(r.gewinne);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

void BM_TableCount(benchmark::State& state)
{
    TableCount(state, FullList());
}

void BM_TableCountNoEuro(benchmark::State& state)
{
    TableCount(state, BaseList());
}

// The floor of the table count: the list streamed once and a result line
// written to a file and flushed to disk.
void BM_StreamListAndWriteLineBaseline(benchmark::State& state)
{
    const std::string out = Folder().dir + "/" + modTippvergleich::kErgebnisDatei;
    for (auto _ : state) {
        int64_t sum = 0;
        TipListStream::ReadBlocks(FullList(), [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t k = 0; k < n; ++k)
                sum += rows[k].Zahlen[0] + rows[k].Eurozahlen[1];
            return true;
        });
        modTippvergleich::Ergebnis r;
        r.gewinne = static_cast<int32_t>(sum & 0xffff);
        const std::string line = modTippvergleich::ErgebnisZeile("alle.qxt", "50;0;2.118.760;00/50", r) + "\r\n";
        FILE* f = std::fopen(out.c_str(), "wb");
        std::fwrite(line.data(), 1, line.size(), f);
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
    }
}

void BM_StreamBothListsBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string* list : {&HalfList(), &FullList()})
            TipListStream::ReadBlocks(*list, [&](const TippSatz* rows, int64_t n, int64_t) {
                for (int64_t k = 0; k < n; ++k)
                    sum += rows[k].Zahlen[0] + rows[k].Eurozahlen[1];
                return true;
            });
        benchmark::DoNotOptimize(sum);
    }
}

void BM_TipListAsPseudoDraws(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<EuroZiehung> draws;
        modTippvergleich::LadePseudoListe(HalfList(), 12, draws);
        const modTrefferzaehlung::Trefferklassen t(std::move(draws));
        modTippvergleich::Ergebnis r;
        bool stopped = false;
        modTippvergleich::EvaluateTipListOverDraws(FullList(), t, 1, {}, nullptr, r, stopped);
        benchmark::DoNotOptimize(r.gewinne);
    }
}

// 200 lists of 10,000 rows each, as a comparison run over chosen lists
// takes them: one result line per list in the results file.
const std::vector<std::string>& ManyLists()
{
    static const std::vector<std::string> paths = [] {
        const std::vector<TippSatz> all = Rows();
        std::vector<std::string> out;
        for (size_t l = 0; l < 200; ++l) {
            std::vector<TippSatz> rows;
            for (size_t i = 0; i < 10000; ++i)
                rows.push_back(all[(l * 7919 + i * 211) % all.size()]);
            out.push_back(Write("viele" + std::to_string(l) + ".qxt", rows));
        }
        return out;
    }();
    return paths;
}

void BM_ManyLists(benchmark::State& state)
{
    const modTrefferzaehlung::Trefferklassen t(Draws(101));
    modTippvergleich::Lauf lauf;
    lauf.ordner = Folder().dir;
    lauf.listen = ManyLists();
    for (auto _ : state) {
        modTippvergleich::LaufErgebnis r;
        if (!modTippvergleich::EvaluateSelectedTipLists(lauf, t, {}, r))
            state.SkipWithError("run failed");
    }
}

// The floor: each list streamed once and its line written, the results file
// flushed to disk.
void BM_ManyListsStreamAndWriteBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        platform::WorkFile out(Folder().dir + "/" + modTippvergleich::kErgebnisDatei);
        for (const std::string& list : ManyLists()) {
            int64_t sum = 0;
            TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t n, int64_t) {
                for (int64_t k = 0; k < n; ++k)
                    sum += rows[k].Zahlen[0] + rows[k].Eurozahlen[1];
                return true;
            });
            modTippvergleich::Ergebnis r;
            r.gewinne = static_cast<int32_t>(sum & 0xffff);
            const std::string line = modTippvergleich::ErgebnisZeile(list, "50;0;10.000;00/50", r) + "\r\n";
            out.Write(line.data(), line.size());
        }
        out.Commit();
    }
}

} // namespace

BENCHMARK(BM_ManyLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyListsStreamAndWriteBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMaskPopcount)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCount)->Arg(101)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCountNoEuro)->Arg(101)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamListAndWriteLineBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamBothListsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TipListAsPseudoDraws)->Unit(benchmark::kMillisecond);
