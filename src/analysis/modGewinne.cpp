#include "analysis/modGewinne.h"

#include "analysis/KombiNachbarn.h"

#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Ganzzahl.h"
#include "core/HugeArray.h"
#include "core/modTrefferzaehlung.h"
#include "core/TipListStream.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/Processors.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <thread>

namespace modGewinne {

namespace {

constexpr int kPaare = 51 * 51;   // key a * 51 + b, 1 <= a < b <= 50
constexpr int kEuroPaare = 13 * 13;

int paar(int a, int b)
{
    return a * 51 + b;
}

int euroPaar(int a, int b)
{
    return a * 13 + b;
}

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// Start offsets from counts (counts[k] at start[k + 1]).
template <typename Liste>
void starts(Liste& start)
{
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
}

} // namespace

// --- the range ---

Bereich::Bereich(std::vector<ZiehungSatz> draws, int32_t von, bool euroJackpot)
    : euroJackpot_(euroJackpot), von_(von), draws_(std::move(draws))
{
    for (int h = 0; h <= 5; ++h)
        for (int e = 0; e <= 2; ++e)
            klassen_[h][e] = Gewinnklassen::KlasseAus(h, e, euroJackpot_);
    const size_t n = draws_.size();
    valid_.assign(n, 0);
    mask_.assign(n, 0);
    euro_.assign(n, 0);
    cent_.assign(n, {});
    for (size_t d = 0; d < n; ++d) {
        const ZiehungSatz& z = draws_[d];
        if (!Gueltig(z.Zahlen, z.Eurozahlen))
            continue;
        valid_[d] = 1;
        for (uint8_t v : z.Zahlen)
            mask_[d] |= uint64_t{1} << v;
        for (uint8_t e : z.Eurozahlen)
            if (e)
                euro_[d] |= static_cast<uint16_t>(1u << e);
        const int32_t satz = von_ + static_cast<int32_t>(d);
        for (int k = 1; k <= Gewinnklassen::kKlassen; ++k)
            cent_[d][static_cast<size_t>(k)] =
                Ganzzahl::Cent(z.Quote[Gewinnklassen::QuoteSlot(k, satz, euroJackpot_) - 1]);
    }
    index();
}

bool Bereich::Gueltig(const uint8_t zahlen[5], const uint8_t euro[2])
{
    for (int i = 0; i < 5; ++i)
        if (zahlen[i] < 1 || zahlen[i] > 50)
            return false;
    return euro[0] <= 12 && euro[1] <= 12;
}

void Bereich::index()
{
    pairStart_.assign(kPaare + 1, 0);
    euroStart_.assign(kEuroPaare + 1, 0);
    // each draw under every pair of its distinct numbers and under its Euro pair
    auto forPairs = [this](uint32_t d, auto&& fn) {
        uint64_t m = mask_[d];
        int nums[5];
        int k = 0;
        while (m && k < 5) {
            nums[k++] = std::countr_zero(m);
            m &= m - 1;
        }
        for (int i = 0; i < k; ++i)
            for (int j = i + 1; j < k; ++j)
                fn(paar(nums[i], nums[j]));
    };
    auto euroKey = [this](uint32_t d) {
        const int a = draws_[d].Eurozahlen[0], b = draws_[d].Eurozahlen[1];
        return a == b ? -1 : euroPaar(std::min(a, b), std::max(a, b));
    };
    const auto n = static_cast<uint32_t>(draws_.size());
    for (uint32_t d = 0; d < n; ++d) {
        if (!valid_[d])
            continue;
        forPairs(d, [this](int key) { ++pairStart_[static_cast<size_t>(key) + 1]; });
        if (const int key = euroKey(d); key >= 0)
            ++euroStart_[static_cast<size_t>(key) + 1];
    }
    starts(pairStart_);
    starts(euroStart_);
    pairDraws_.assign(pairStart_.back(), 0);
    euroDraws_.assign(euroStart_.back(), 0);
    std::vector<uint32_t> pairAt(pairStart_.begin(), pairStart_.end() - 1);
    std::vector<uint32_t> euroAt(euroStart_.begin(), euroStart_.end() - 1);
    for (uint32_t d = 0; d < n; ++d) {
        if (!valid_[d])
            continue;
        forPairs(d, [&](int key) { pairDraws_[pairAt[static_cast<size_t>(key)]++] = d; });
        if (const int key = euroKey(d); key >= 0)
            euroDraws_[euroAt[static_cast<size_t>(key)]++] = d;
    }
}

int16_t Bereich::klasseJeZahl(size_t d, const uint8_t zahlen[5], const uint8_t euro[2]) const
{
    if (!valid_[d])
        return 0;
    return klassen_[modTrefferzaehlung::Haupttreffer(zahlen, mask_[d])]
                   [modTrefferzaehlung::Eurotreffer(euro, euro_[d])];
}

void Bereich::GewinneAlle(const uint8_t zahlen[5], const uint8_t euro[2], Summen& out) const
{
    int64_t sum[14] = {};
    for (size_t d = 0; d < draws_.size(); ++d) {
        if (const int16_t k = klasseJeZahl(d, zahlen, euro)) {
            const int64_t q = cent_[d][static_cast<size_t>(k)];
            sum[k] += q;
            sum[0] += q;
        }
    }
    for (size_t k = 0; k < 14; ++k)
        out[k] = Ganzzahl::Euro(sum[k]);
}

template <typename Fn>
void Bereich::jeGewinn(const uint8_t zahlen[5], const uint8_t euro[2], std::vector<uint64_t>& scratch, Fn&& fn) const
{
    uint64_t rowMask = 0;
    int numbers = 0;
    bool odd = euro[0] > 12 || euro[1] > 12 || (euro[0] && euro[0] == euro[1]);
    for (int i = 0; i < 5; ++i) {
        if (zahlen[i] > 50)
            odd = true;
        else if (zahlen[i]) {
            rowMask |= uint64_t{1} << zahlen[i];
            ++numbers;
        }
    }
    const bool euroPair = euro[0] && euro[1] && euro[0] != euro[1];
    if (odd || std::popcount(rowMask) != numbers) {
        // repeated or outside numbers: the pairs would not find every draw
        for (size_t d = 0; d < draws_.size(); ++d)
            if (const int16_t k = klasseJeZahl(d, zahlen, euro))
                fn(static_cast<uint32_t>(d), k);
        return;
    }
    int s[5];
    {
        uint64_t m = rowMask;
        for (int i = 0; i < numbers; ++i) {
            s[i] = std::countr_zero(m);
            m &= m - 1;
        }
    }
    // the candidate draws as bits, so each counts once and they come in draw order
    const size_t words = (draws_.size() + 63) / 64;
    if (scratch.size() < words)
        scratch.assign(words, 0);
    uint64_t* bits = scratch.data();
    auto mark = [bits](uint32_t d) { bits[d >> 6] |= uint64_t{1} << (d & 63); };
    for (int i = 0; i < numbers; ++i)
        for (int j = i + 1; j < numbers; ++j) {
            const auto key = static_cast<size_t>(paar(s[i], s[j]));
            for (uint32_t p = pairStart_[key]; p < pairStart_[key + 1]; ++p)
                mark(pairDraws_[p]);
        }
    // 1+2 is the one class with fewer than two main numbers
    if (euroPair) {
        const auto key = static_cast<size_t>(euroPaar(std::min(euro[0], euro[1]), std::max(euro[0], euro[1])));
        for (uint32_t p = euroStart_[key]; p < euroStart_[key + 1]; ++p)
            mark(euroDraws_[p]);
    }
    for (size_t w = 0; w < words; ++w) {
        uint64_t b = bits[w];
        bits[w] = 0;
        while (b) {
            const auto d = static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(b)));
            b &= b - 1;
            // the row's few numbers tested one by one: cheaper than a popcount call
            const uint64_t m = mask_[d];
            int h = 0;
            for (int i = 0; i < numbers; ++i)
                h += static_cast<int>((m >> s[i]) & 1);
            const int e = ((euro_[d] >> euro[0]) & 1) + ((euro_[d] >> euro[1]) & 1);
            if (const int16_t k = klassen_[h][e])
                fn(d, k);
        }
    }
}

void Bereich::Gewinne(const uint8_t zahlen[5], const uint8_t euro[2], Summen& out,
                      std::vector<uint64_t>& scratch) const
{
    out.fill(0);
    // in whole cents: the sums are exact, whatever the order of the wins
    int64_t sum[14] = {};
    jeGewinn(zahlen, euro, scratch, [&](uint32_t d, int16_t k) {
        const int64_t q = cent_[d][static_cast<size_t>(k)];
        sum[k] += q;
        sum[0] += q;
    });
    for (size_t k = 0; k < 14; ++k)
        out[k] = Ganzzahl::Euro(sum[k]);
}

bool Bereich::Zaehle(const uint8_t zahlen[5], const uint8_t euro[2], Zaehlung& out, int64_t klassenSummen[14],
                     std::vector<uint64_t>& scratch) const
{
    out = {};
    jeGewinn(zahlen, euro, scratch, [&](uint32_t d, int16_t k) {
        const int64_t q = cent_[d][static_cast<size_t>(k)];
        ++out.anzahl[k];
        out.cent += q;
        klassenSummen[k] += q;
    });
    return true;
}

void Bereich::SetZweiNull(bool zaehlt)
{
    klassen_[2][0] = zaehlt ? 13 : 0;
}

namespace {

// at most this many combinations in one part: its sums then stay in the
// core's own cache
constexpr uint32_t kGewinneTeilKombinationen = 2048;

// One valid draw as the list count reads it: at h * 3 + e the quota paid for
// h main and e Euro hits (0 where that wins nothing), the Euro hits of every
// Euro pair key.
struct GewinneZug {
    uint64_t maske = 0;
    int64_t cent[18] = {};
    uint8_t euroTreffer[KombiNachbarn::kEuroSchluessel] = {};
    int16_t euroPaar = -1;  // the key for 1+2; -1 without two distinct Euro numbers
};

} // namespace

bool Bereich::GewinneListe(const TippSatz* rows, int64_t n, GewinnSatz* out, unsigned threads,
                           const std::function<bool(double done)>& fortschritt) const
{
    size_t at = 0;
    return GewinneListe(rows, n, threads, fortschritt, [&](const GewinnSatz* records, size_t count) {
        std::copy_n(records, count, out + at);
        at += count;
        return true;
    });
}

bool Bereich::GewinneListe(const TippSatz* rows, int64_t n, unsigned threads,
                           const std::function<bool(double done)>& fortschritt,
                           const std::function<bool(const GewinnSatz* records, size_t count)>& schreibe) const
{
    using namespace KombiNachbarn;
    const unsigned parallel = std::clamp(threads, 1u, 64u);
    Plaetze plaetze;
    plaetze.Baue(rows, n, parallel);
    const bool geordnet = plaetze.geordnet;
    if (fortschritt && !fortschritt(0.0))
        return false;

    // the valid draws in order, prepared once
    std::vector<GewinneZug> zuege;
    for (size_t d = 0; d < draws_.size(); ++d) {
        if (!valid_[d])
            continue;
        GewinneZug z;
        z.maske = mask_[d];
        for (int h = 0; h <= 5; ++h)
            for (int e = 0; e <= 2; ++e)
                if (const int k = klassen_[h][e])
                    z.cent[h * 3 + e] = cent_[d][static_cast<size_t>(k)];
        for (int a = 0; a <= 12; ++a)
            for (int b = 0; b <= 12; ++b)
                z.euroTreffer[EuroSchluessel(a, b)] = static_cast<uint8_t>(((euro_[d] >> a) & 1) + ((euro_[d] >> b) & 1));
        const int ea = draws_[d].Eurozahlen[0], eb = draws_[d].Eurozahlen[1];
        if (ea && eb && ea != eb)
            z.euroPaar = static_cast<int16_t>(EuroSchluessel(ea, eb));
        zuege.push_back(z);
    }

    // the parts' sums stay in the cache while every draw passes over them
    const std::vector<Teil> teile = Teile(kGewinneTeilKombinationen);
    // the records of a list out of order, all at once
    HugeArray<GewinnSatz> alle(geordnet ? 0 : static_cast<size_t>(n));
    // a part's sums: class k (1..13) of local slot p at (k - 1) * m + p; the
    // hits that win nothing go to a sink behind them, so adding needs no
    // branch. The records go to `teilSaetze` (ordered lists) or to `alle`.
    // Sums in whole cents are exact in any order.
    auto teilZaehlen = [&](const Teil& t, std::vector<int64_t>& summe, EuroGruppen& euro,
                           std::vector<GewinnSatz>& teilSaetze) {
        const uint32_t p0 = plaetze.start[t.rVon], p1 = plaetze.start[t.rBis];
        if (p0 == p1)
            return;
        const uint32_t m = p1 - p0;
        summe.assign(size_t{14} * m, 0);
        uint32_t off[18];
        for (int j = 0; j < 18; ++j) {
            const int k = klassen_[j / 3][j % 3];
            off[j] = static_cast<uint32_t>(k ? k - 1 : 13) * m;
        }
        euro.Baue(plaetze, p0, p1);
        int64_t* s = summe.data();
        const uint32_t* st = plaetze.start.data();
        const uint16_t* inf = plaetze.info.data() + p0;
        for (const GewinneZug& z : zuege) {
            const uint64_t dm = z.maske;
            JeStrecke(t, dm, [&](uint32_t r0, uint32_t r1, int hd) {
                for (uint32_t p = st[r0] - p0, pe = st[r1] - p0; p < pe; ++p) {
                    const uint32_t x = inf[p];
                    const int j = (hd + static_cast<int>((dm >> (x & 63)) & 1)) * 3 + z.euroTreffer[x >> 6];
                    s[off[j] + p] += z.cent[j];
                }
            });
            if (z.euroPaar >= 0) {
                const auto key = static_cast<size_t>(z.euroPaar);
                for (uint32_t f = euro.start[key]; f < euro.start[key + 1]; ++f) {
                    const uint64_t v = euro.folge[f].maske & dm;
                    // two or more shared: counted above, here into the sink (0+0)
                    const int j = (v & (v - 1)) ? 0 : (v != 0) * 3 + 2;
                    s[off[j] + euro.folge[f].p] += z.cent[j];
                }
            }
        }
        if (geordnet)
            teilSaetze.resize(m);
        for (uint32_t p = 0; p < m; ++p) {
            const int64_t i = plaetze.Zeile(p0 + p);
            GewinnSatz& g = geordnet ? teilSaetze[p] : alle[static_cast<size_t>(i)];
            std::copy_n(rows[i].Zahlen, 5, g.Zahlen);
            std::copy_n(rows[i].Eurozahlen, 2, g.Eurozahlen);
            for (uint32_t k = 0; k < 13; ++k)
                g.Gewinn[k] = Ganzzahl::Euro(s[k * m + p]);
        }
    };

    // parts taken in turn by the threads; the calling thread reports after
    // each of its parts and hands on the records of the parts done in order;
    // a stop lets every thread end after its part
    std::atomic<size_t> naechster{0};
    std::atomic<uint64_t> erledigt{0};
    std::atomic<bool> halt{false};
    std::vector<std::vector<GewinnSatz>> fertig(geordnet ? teile.size() : 0);
    std::unique_ptr<std::atomic<bool>[]> bereit(new std::atomic<bool>[teile.size()]{});
    size_t abgegeben = 0;
    auto abgeben = [&] {
        for (; abgegeben < fertig.size() && bereit[abgegeben].load(std::memory_order_acquire); ++abgegeben) {
            std::vector<GewinnSatz>& v = fertig[abgegeben];
            if (!v.empty() && !schreibe(v.data(), v.size()))
                return false;
            std::vector<GewinnSatz>().swap(v);
        }
        return true;
    };
    auto arbeit = [&](unsigned nr) {
        const bool berichtet = nr == 0;
        std::vector<int64_t> summe;
        EuroGruppen euro;
        for (size_t i; !halt.load(std::memory_order_relaxed) && (i = naechster++) < teile.size();) {
            std::vector<GewinnSatz> teilSaetze;
            teilZaehlen(teile[i], summe, euro, teilSaetze);
            if (geordnet)
                fertig[i].swap(teilSaetze);
            bereit[i].store(true, std::memory_order_release);
            erledigt += plaetze.start[teile[i].rBis] - plaetze.start[teile[i].rVon];
            if (!berichtet)
                continue;
            if (fortschritt &&
                !fortschritt(static_cast<double>(erledigt.load()) / std::max<double>(1, plaetze.anzahl)))
                halt = true;
            else if (!abgeben())
                halt = true;
        }
    };
    AufThreads(static_cast<unsigned>(std::min<size_t>(parallel, teile.size())), halt, arbeit);
    if (halt || (fortschritt && !fortschritt(1.0)))
        return false;
    if (geordnet)
        return abgeben();
    // the rest row by row
    std::vector<uint64_t> scratch;
    Summen summen;
    for (int32_t i : plaetze.einzeln) {
        GewinnSatz& g = alle[static_cast<size_t>(i)];
        std::copy_n(rows[i].Zahlen, 5, g.Zahlen);
        std::copy_n(rows[i].Eurozahlen, 2, g.Eurozahlen);
        Gewinne(rows[i].Zahlen, rows[i].Eurozahlen, summen, scratch);
        std::copy_n(summen.begin() + 1, 13, g.Gewinn);
    }
    constexpr size_t kBlock = size_t{1} << 16;
    for (size_t at = 0; at < alle.size(); at += kBlock)
        if (!schreibe(alle.data() + at, std::min(kBlock, alle.size() - at)))
            return false;
    return true;
}

std::vector<Treffer> Bereich::Einzelanalyse(const uint8_t zahlen[5], const uint8_t euro[2]) const
{
    std::vector<Treffer> out;
    for (size_t d = 0; d < draws_.size(); ++d)
        if (const int16_t k = klasseJeZahl(d, zahlen, euro))
            out.push_back(
                {von_ + static_cast<int32_t>(d), k, Ganzzahl::Euro(cent_[d][static_cast<size_t>(k)]), &draws_[d]});
    return out;
}

std::optional<Bereich> Bereich::Lade(const std::string& ziehungsDatei, int32_t von, int32_t bis, bool euroJackpot,
                                     std::string* error)
{
    if (von > bis)
        return Bereich({}, von, euroJackpot);
    if (von < 1) {
        setError(error, "Der Ziehungsbereich beginnt vor der ersten Ziehung.");
        return std::nullopt;
    }
    RecordFile<ZiehungSatz> file;
    if (!file.Open(ziehungsDatei, true)) {
        setError(error, file.Error());
        return std::nullopt;
    }
    std::vector<ZiehungSatz> draws(static_cast<size_t>(bis - von + 1));
    const int64_t got = file.ReadBlock(von, draws.data(), static_cast<int64_t>(draws.size()));
    if (got < 0) {
        setError(error, file.Error());
        return std::nullopt;
    }
    if (got < static_cast<int64_t>(draws.size())) {
        setError(error, "Die Ziehungsdatei enthält nur " + std::to_string(von - 1 + got) + " Ziehungen, der Bereich endet bei Ziehung " + std::to_string(bis) + ".");
        return std::nullopt;
    }
    return Bereich(std::move(draws), von, euroJackpot);
}

// --- the winnings file ---

std::string GewinnDateiFuer(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".hit");
}

std::string EinzelDateiFuer(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".$$$");
}

namespace {

int32_t intervalOf(const Lauf& lauf, int64_t rows)
{
    return lauf.interval > 0 ? lauf.interval : static_cast<int32_t>(rows / 100 + 1);
}

} // namespace

Resultat ComputeWinnings(const std::string& listPath, const std::string& ziehungsDatei, int32_t von, int32_t bis,
                         bool euroJackpot, const std::string& hitPath, const Lauf& lauf)
{
    Resultat r;
    auto fehler = [&r](const std::string& datei, const std::string& error) {
        r.ergebnis = Ergebnis::Fehler;
        r.datei = datei;
        r.error = error;
        return r;
    };
    const int64_t rows = TipListStream::RowCount(listPath);
    if (rows < 0)
        return fehler(listPath, "Die Tippliste kann nicht gelesen werden.");
    r.rows = static_cast<int32_t>(rows);
    std::string error;
    const auto bereich = Bereich::Lade(ziehungsDatei, von, bis, euroJackpot, &error);
    if (!bereich)
        return fehler(ziehungsDatei, error);
    if (platform::IEquals(hitPath, listPath))
        return fehler(hitPath, "Die Gewinn-Datei darf nicht die Tippliste sein.");

    platform::WorkFile out(hitPath);
    if (!out.Ok())
        return fehler(hitPath, out.Error());
    const int64_t interval = intervalOf(lauf, rows);
    const unsigned threads = lauf.threads ? lauf.threads : platform::UsableProcessors();
    std::vector<GewinnSatz> buf;
    bool stopped = false, writeFailed = false;

    auto compute = [&](const TippSatz* in, GewinnSatz* res, int64_t count) {
        std::vector<uint64_t> scratch;
        Summen s;
        for (int64_t j = 0; j < count; ++j) {
            const TippSatz& t = in[j];
            GewinnSatz& g = res[j];
            std::copy_n(t.Zahlen, 5, g.Zahlen);
            std::copy_n(t.Eurozahlen, 2, g.Eurozahlen);
            bereich->Gewinne(t.Zahlen, t.Eurozahlen, s, scratch);
            std::copy_n(s.begin() + 1, 13, g.Gewinn);
        }
    };
    auto computeSplit = [&](const TippSatz* in, GewinnSatz* res, int64_t count) {
        constexpr int64_t kMinPerThread = 2048;
        const int64_t parts = std::min<int64_t>(threads, count / kMinPerThread);
        if (parts <= 1) {
            compute(in, res, count);
            return;
        }
        const int64_t per = (count + parts - 1) / parts;
        platform::OnThreads(static_cast<unsigned>(parts), [&](unsigned p) {
            const int64_t a = p * per, b = std::min(count, a + per);
            if (a < b)
                compute(in + a, res + a, b - a);
        });
    };

    if (rows >= kZiehungsweiseAbReihen && bereich->Ziehungen() > 0) {
        // draw by draw over the whole list; the steps come as the draws are done
        HugeArray<TippSatz> liste(static_cast<size_t>(rows));
        size_t gelesen = 0;
        // the reading and the setup before the first row answer a stop too
        auto vorbereitet = [&] { return !lauf.step || lauf.step(0, r.rows); };
        bool vorStopp = false;
        if (!TipListStream::ReadBlocks(
                listPath,
                [&](const TippSatz* in, int64_t count, int64_t firstRow) {
                    if ((firstRow - 1) / TipListStream::kBlockRows % 8 == 0 && !vorbereitet()) {
                        vorStopp = true;
                        return false;
                    }
                    if (gelesen + static_cast<size_t>(count) > liste.size()) {
                        // the list grew since it was measured
                        HugeArray<TippSatz> mehr(std::max(2 * liste.size(), gelesen + static_cast<size_t>(count)));
                        std::copy_n(liste.data(), gelesen, mehr.data());
                        liste.Swap(mehr);
                    }
                    std::copy_n(in, count, liste.data() + gelesen);
                    gelesen += static_cast<size_t>(count);
                    return true;
                },
                &error)) {
            if (vorStopp) {
                r.ergebnis = Ergebnis::Abgebrochen;
                return r;
            }
            return fehler(listPath, error);
        }
        const auto n = static_cast<int64_t>(gelesen);
        r.rows = static_cast<int32_t>(n);
        int64_t naechster = interval;
        bool schreibFehler = false;
        const bool fertig = bereich->GewinneListe(
            liste.data(), n, threads,
            [&](double done) {
                if (done <= 0)
                    return vorbereitet();
                for (; naechster <= n && static_cast<double>(naechster) <= done * static_cast<double>(n);
                     naechster += interval)
                    if (lauf.step && !lauf.step(static_cast<int32_t>(naechster), r.rows))
                        return false;
                return true;
            },
            [&](const GewinnSatz* records, size_t count) {
                schreibFehler = !out.Write(records, count * sizeof(GewinnSatz));
                return !schreibFehler;
            });
        if (schreibFehler)
            return fehler(hitPath, out.Error());
        if (!fertig) {
            r.ergebnis = Ergebnis::Abgebrochen;
            return r;
        }
        if (!out.Commit())
            return fehler(hitPath, out.Error());
        r.ergebnis = Ergebnis::Fertig;
        return r;
    }

    const bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* in, int64_t count, int64_t firstRow) {
            buf.resize(static_cast<size_t>(count));
            for (int64_t i = 0; i < count;) {
                const int64_t row = firstRow + i;
                if (row % interval == 0 && lauf.step && !lauf.step(static_cast<int32_t>(row), r.rows)) {
                    stopped = true;
                    return false;
                }
                // up to the next progress step
                const int64_t end = std::min(count, i + (interval - row % interval));
                computeSplit(in + i, buf.data() + i, end - i);
                i = end;
            }
            if (!out.Write(buf.data(), buf.size() * sizeof(GewinnSatz))) {
                writeFailed = true;
                return false;
            }
            return true;
        },
        &error);
    if (stopped) {
        r.ergebnis = Ergebnis::Abgebrochen;
        return r;
    }
    if (writeFailed)
        return fehler(hitPath, out.Error());
    if (!ok)
        return fehler(listPath, error);
    if (!out.Commit())
        return fehler(hitPath, out.Error());
    r.ergebnis = Ergebnis::Fertig;
    return r;
}

bool LeseSummen(const std::string& hitPath, Summen& summen, int32_t& records, const Lauf& lauf, bool& stopped,
                std::string* error)
{
    summen.fill(0);
    records = 0;
    stopped = false;
    // each stored amount back to its cents, summed exactly
    int64_t cent[14] = {};
    auto ausgeben = [&] {
        for (size_t k = 0; k < 14; ++k)
            summen[k] = Ganzzahl::Euro(cent[k]);
    };
    RecordFile<GewinnSatz> file;
    if (!file.Open(hitPath, true)) {
        setError(error, file.Error());
        return false;
    }
    const int64_t n = file.Count();
    const int64_t interval = intervalOf(lauf, n);
    constexpr int64_t kBlock = 16384;
    std::vector<GewinnSatz> buf(static_cast<size_t>(std::min(n, kBlock)));
    for (int64_t first = 1; first <= n; first += kBlock) {
        const int64_t want = std::min(kBlock, n - first + 1);
        const int64_t got = file.ReadBlock(first, buf.data(), want);
        if (got != want) {
            setError(error, got < 0 ? file.Error() : "Die Gewinn-Datei ist kürzer geworden.");
            return false;
        }
        for (int64_t j = 0; j < got; ++j) {
            const int64_t k = first + j;
            if (k % interval == 0 && lauf.step && !lauf.step(static_cast<int32_t>(k), static_cast<int32_t>(n))) {
                stopped = true;
                ausgeben();
                return true;
            }
            for (int c = 1; c <= 13; ++c) {
                const int64_t v = Ganzzahl::Cent(buf[static_cast<size_t>(j)].Gewinn[c - 1]);
                cent[c] += v;
                cent[0] += v;
            }
            records = static_cast<int32_t>(k);
        }
    }
    ausgeben();
    return true;
}

// --- texts ---

std::string ZahlenText(const uint8_t* z, int n)
{
    // the last two digits of "0" + the number
    std::string s;
    s.reserve(static_cast<size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += static_cast<char>('0' + z[i] % 100 / 10);
        s += static_cast<char>('0' + z[i] % 10);
    }
    return s;
}

void AppendBetrag(std::string& out, double v)
{
    const double t = v * 100.0;
    const double r = std::nearbyint(t);
    // near a half cent only the exact decimal rounding of the shared formatter decides
    if (!(std::fabs(t) < 1e13) || std::fabs(t - r) > 0.49) {
        out += modZiehungsDaten::FormatBetrag(v);
        return;
    }
    auto cents = static_cast<int64_t>(r);
    if (cents < 0) {
        out += '-';
        cents = -cents;
    }
    const char grp = gTausenderTrenner.empty() ? '.' : gTausenderTrenner[0];
    const char dec = gDezimalTrenner.empty() ? ',' : gDezimalTrenner[0];
    char digits[24];
    int n = 0;
    int64_t whole = cents / 100;
    do {
        digits[n++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    for (int i = n - 1; i >= 0; --i) {
        out += digits[i];
        if (i > 0 && i % 3 == 0)
            out += grp;
    }
    out += dec;
    out += static_cast<char>('0' + (cents % 100) / 10);
    out += static_cast<char>('0' + cents % 10);
}

std::string Betrag(double v)
{
    std::string s;
    AppendBetrag(s, v);
    return s;
}

std::string TippText(const TippSatz& t)
{
    return ZahlenText(t.Zahlen, 5) + " (" + ZahlenText(t.Eurozahlen, 2) + ")";
}

} // namespace modGewinne
