// The prize-class count of the tip-list comparison: all 2,118,760 rows (with
// Euro numbers, and without as the base list has none) against 101, 1,000
// and 2,000 draws beside the plain count (each row's main and Euro
// masks against each draw with a popcount) and beside the floor of streaming
// the list once and writing its result line, and against a 1,059,400-row tip
// list as pseudo draws beside streaming both lists once (and its two parts:
// building the tables of the pseudo draws, the row pass). And a run over 200
// lists of 10,000 rows against 101 draws beside streaming each list once and
// writing its line. Each also beside the floor of the subset ranks: the
// lists streamed, every row's 31 subset ranks made and one count read for
// each, the line written; over 101 draws also beside the floor of the counts
// of each row's numbers and pairs alone.
#include "AllRows.h"
#include "BenchFolder.h"
#include "Handled.h"
#include "analysis/modTippvergleich.h"
#include "core/Binom50.h"
#include "core/TipListStream.h"
#include "platform/WorkFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

const std::string& HalfList();

// every input list whole: a cut one would make every pass shorter
bool wholeLists(benchmark::State& state, std::initializer_list<const std::string*> lists)
{
    for (const std::string* list : lists)
        if (!WholeList(state, *list, list == &HalfList() ? 1059400 : kAlleReihen))
            return false;
    return true;
}

bool manyListsWhole(benchmark::State& state);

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
    if (!wholeLists(state, {&FullList()}))
        return;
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
    if (!WholeList(state, list))
        return;
    const auto draws = Draws(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const modTippvergleich::Ziehungen t(draws);
        modTippvergleich::Ergebnis r;
        bool stopped = false;
        if (!modTippvergleich::EvaluateTipListOverDraws(list, t, 1, {}, nullptr, r, stopped) || stopped) {
            state.SkipWithError("the count failed");
            break;
        }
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
    if (!wholeLists(state, {&FullList()}))
        return;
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

// The work no way of counting can avoid: each row's 31 subset ranks made
// and one count read for each from tables of the draws (built before the
// run), the list streamed once and the result line written and flushed.
struct Teiltabellen {
    // [k][rank], k = 1..5: the draws holding each set of k numbers. A set's
    // rank is the colex rank of its numbers mirrored (51 - z): a list in
    // the order of its combinations then reads each table in runs.
    std::array<std::vector<uint16_t>, 6> t;
    // set bits and highest bit of m < 32, without a popcount call
    static constexpr std::array<uint8_t, 32> kBits = [] {
        std::array<uint8_t, 32> b{};
        for (unsigned m = 1; m < 32; ++m)
            b[m] = static_cast<uint8_t>(b[m >> 1] + (m & 1));
        return b;
    }();
    static constexpr std::array<uint8_t, 32> kOben = [] {
        std::array<uint8_t, 32> o{};
        for (unsigned m = 2; m < 32; ++m)
            o[m] = static_cast<uint8_t>(o[m >> 1] + 1);
        return o;
    }();
    static void Raenge(const uint8_t* z, int n, uint32_t rank[32])
    {
        uint8_t c[5];  // mirrored, ascending
        for (int i = 0; i < n; ++i)
            c[i] = static_cast<uint8_t>(51 - z[n - 1 - i]);
        rank[0] = 0;
        for (unsigned m = 1; m < (1u << n); ++m) {
            const int top = kOben[m];
            const unsigned rest = m & ~(1u << top);
            rank[m] = rank[rest] + kBinom50.v[c[top] - 1][kBits[rest] + 1];
        }
    }
    explicit Teiltabellen(const std::vector<EuroZiehung>& draws)
    {
        for (int k = 1; k <= 5; ++k)
            t[static_cast<size_t>(k)].assign(kBinom50.v[50][k], 0);
        for (const EuroZiehung& d : draws) {
            uint8_t z[5];
            int n = 0;
            for (auto m = d.haupt; m && n < 5; m &= m - 1)
                z[n++] = static_cast<uint8_t>(std::countr_zero(m));
            uint32_t rank[32];
            Raenge(z, n, rank);
            for (unsigned m = 1; m < (1u << n); ++m)
                ++t[kBits[m]][rank[m]];
        }
    }
    // the sum of the 31 counts of every row of a list
    int64_t Lies(const std::string& list) const
    {
        int64_t sum = 0;
        const uint16_t* const tab[6] = {nullptr, t[1].data(), t[2].data(), t[3].data(), t[4].data(), t[5].data()};
        TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t i = 0; i < n; ++i) {
                uint8_t a[5];
                std::copy_n(rows[i].Zahlen, 5, a);
                if (!(a[0] < a[1] && a[1] < a[2] && a[2] < a[3] && a[3] < a[4]))
                    std::sort(a, a + 5);
                uint32_t rank[32];
                Raenge(a, 5, rank);
                for (unsigned m = 1; m < 32; ++m)
                    sum += tab[kBits[m]][rank[m]];
            }
            return true;
        });
        return sum;
    }
};

// Over few draws almost none holds a row's subsets of three or more
// numbers, and a count that knows which are held skips them: below it lies
// the list streamed with the counts of each row's 5 numbers and 10 pairs read
// from tables of the draws.
struct Paartabellen {
    std::array<uint16_t, 51> eins{};
    std::vector<uint16_t> paar = std::vector<uint16_t>(51 * 51, 0);
    explicit Paartabellen(const std::vector<EuroZiehung>& draws)
    {
        for (const EuroZiehung& d : draws) {
            uint8_t z[5];
            int n = 0;
            for (auto m = d.haupt; m && n < 5; m &= m - 1)
                z[n++] = static_cast<uint8_t>(std::countr_zero(m));
            for (int i = 0; i < n; ++i) {
                ++eins[z[i]];
                for (int j = i + 1; j < n; ++j)
                    ++paar[z[i] * 51u + z[j]];
            }
        }
    }
    int64_t Lies(const std::string& list) const
    {
        int64_t sum = 0;
        TipListStream::ReadBlocks(list, [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t r = 0; r < n; ++r) {
                uint8_t a[5];
                std::copy_n(rows[r].Zahlen, 5, a);
                if (!(a[0] < a[1] && a[1] < a[2] && a[2] < a[3] && a[3] < a[4]))
                    std::sort(a, a + 5);
                for (int i = 0; i < 5; ++i) {
                    const unsigned zi = a[i] <= 50 ? a[i] : 0;
                    sum += eins[zi];
                    for (int j = i + 1; j < 5; ++j)
                        sum += paar[zi * 51u + (a[j] <= 50 ? a[j] : 0)];
                }
            }
            return true;
        });
        return sum;
    }
};

void ZeileSchreiben(const std::string& out, const std::string& list, int64_t sum)
{
    modTippvergleich::Ergebnis r;
    r.gewinne = static_cast<int32_t>(sum & 0xffff);
    const std::string line = modTippvergleich::ErgebnisZeile(list, "50;0;2.118.760;00/50", r) + "\r\n";
    FILE* f = std::fopen(out.c_str(), "wb");
    std::fwrite(line.data(), 1, line.size(), f);
    std::fflush(f);
    ::fsync(fileno(f));
    std::fclose(f);
}

// The full list counted through the subset ranks or (below the work) through
// its numbers and pairs alone, and its line written.
template <typename Tabellen>
void FullListFloor(benchmark::State& state)
{
    if (!wholeLists(state, {&FullList()}))
        return;
    const Tabellen t(Draws(static_cast<int>(state.range(0))));
    const std::string out = Folder().dir + "/" + modTippvergleich::kErgebnisDatei;
    for (auto _ : state)
        ZeileSchreiben(out, "alle.qxt", t.Lies(FullList()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2118760);
}

void BM_SubsetRanksFloor(benchmark::State& state)
{
    FullListFloor<Teiltabellen>(state);
}

void BM_PairCountsFloor(benchmark::State& state)
{
    FullListFloor<Paartabellen>(state);
}

// The same with the pseudo list streamed once as well (its rows are the draws).
void BM_PseudoSubsetRanksFloor(benchmark::State& state)
{
    if (!wholeLists(state, {&FullList(), &HalfList()}))
        return;
    std::vector<EuroZiehung> draws;
    modTippvergleich::LadePseudoListe(HalfList(), 12, draws);
    const Teiltabellen t(draws);
    const std::string out = Folder().dir + "/" + modTippvergleich::kErgebnisDatei;
    FullList();
    for (auto _ : state) {
        int64_t sum = 0;
        TipListStream::ReadBlocks(HalfList(), [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t k = 0; k < n; ++k)
                sum += rows[k].Zahlen[0];
            return true;
        });
        ZeileSchreiben(out, "alle.qxt", sum + t.Lies(FullList()));
    }
}

void BM_StreamBothListsBaseline(benchmark::State& state)
{
    if (!wholeLists(state, {&FullList(), &HalfList()}))
        return;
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

// The two parts of it: the tables built from the pseudo list, and the
// row pass over tables built beforehand.
void BM_PseudoDrawTables(benchmark::State& state)
{
    if (!wholeLists(state, {&FullList(), &HalfList()}))
        return;
    for (auto _ : state) {
        std::vector<EuroZiehung> draws;
        if (!modTippvergleich::LadePseudoListe(HalfList(), 12, draws) || draws.empty()) {
            state.SkipWithError("the list was not read as draws");
            break;
        }
        const modTippvergleich::Ziehungen t(std::move(draws));
        benchmark::DoNotOptimize(&t);
    }
}

void BM_PseudoDrawRowPass(benchmark::State& state)
{
    if (!wholeLists(state, {&FullList(), &HalfList()}))
        return;
    std::vector<EuroZiehung> draws;
    if (!modTippvergleich::LadePseudoListe(HalfList(), 12, draws) || draws.empty())
        return state.SkipWithError("the list was not read as draws");
    const modTippvergleich::Ziehungen t(std::move(draws));
    FullList();
    for (auto _ : state) {
        modTippvergleich::Ergebnis r;
        bool stopped = false;
        if (!modTippvergleich::EvaluateTipListOverDraws(FullList(), t, 1, {}, nullptr, r, stopped) || stopped) {
            state.SkipWithError("the row pass failed");
            break;
        }
        benchmark::DoNotOptimize(r.gewinne);
    }
}

void BM_TipListAsPseudoDraws(benchmark::State& state)
{
    if (!wholeLists(state, {&FullList(), &HalfList()}))
        return;
    FullList();
    for (auto _ : state) {
        std::vector<EuroZiehung> draws;
        modTippvergleich::Ergebnis r;
        bool stopped = false;
        if (!modTippvergleich::LadePseudoListe(HalfList(), 12, draws) || draws.empty()) {
            state.SkipWithError("the list was not read as draws");
            break;
        }
        const modTippvergleich::Ziehungen t(std::move(draws));
        if (!modTippvergleich::EvaluateTipListOverDraws(FullList(), t, 1, {}, nullptr, r, stopped) || stopped) {
            state.SkipWithError("the row pass failed");
            break;
        }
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

bool manyListsWhole(benchmark::State& state)
{
    for (const std::string& list : ManyLists())
        if (!WholeList(state, list, 10000))
            return false;
    return Handled(state, "lists", static_cast<int64_t>(ManyLists().size()), 200);
}

void BM_ManyLists(benchmark::State& state)
{
    if (!manyListsWhole(state))
        return;
    const modTippvergleich::Ziehungen t(Draws(101));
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
// flushed to disk; the rows counted through the subset ranks or (below the
// work) through their numbers and pairs alone.
template <typename Tabellen>
void ManyListsFloor(benchmark::State& state)
{
    if (!manyListsWhole(state))
        return;
    const Tabellen t(Draws(101));
    for (auto _ : state) {
        platform::WorkFile out(Folder().dir + "/" + modTippvergleich::kErgebnisDatei);
        for (const std::string& list : ManyLists()) {
            modTippvergleich::Ergebnis r;
            r.gewinne = static_cast<int32_t>(t.Lies(list) & 0xffff);
            const std::string line = modTippvergleich::ErgebnisZeile(list, "50;0;10.000;00/50", r) + "\r\n";
            out.Write(line.data(), line.size());
        }
        out.Commit();
    }
}

void BM_ManyListsSubsetRanksFloor(benchmark::State& state)
{
    ManyListsFloor<Teiltabellen>(state);
}

void BM_ManyListsPairCountsFloor(benchmark::State& state)
{
    ManyListsFloor<Paartabellen>(state);
}

void BM_ManyListsStreamAndWriteBaseline(benchmark::State& state)
{
    if (!manyListsWhole(state))
        return;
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
BENCHMARK(BM_ManyListsSubsetRanksFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyListsPairCountsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMaskPopcount)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCount)->Arg(101)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCountNoEuro)->Arg(101)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamListAndWriteLineBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubsetRanksFloor)->Arg(101)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairCountsFloor)->Arg(101)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PseudoSubsetRanksFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamBothListsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PseudoDrawTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PseudoDrawRowPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TipListAsPseudoDraws)->Unit(benchmark::kMillisecond);
