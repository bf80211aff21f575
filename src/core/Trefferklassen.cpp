#include "core/Trefferklassen.h"

#include "core/Binom50.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

namespace modTrefferzaehlung {

namespace {

constexpr int kMax = 50;

bool euroGueltig(int e)
{
    return e >= 1 && e <= kMaxEuro;
}

// The tables are ranked by the numbers mirrored (51 - z): a list in the
// order of its combinations (the first number slowest) then reads every
// table in runs instead of jumping through it.

// ascending mirrored numbers of a draw
int gespiegeltVon(Zahlenmenge m, uint8_t z[5])
{
    int n = 0;
    for (Zahlenmenge rest = m & ((Zahlenmenge{1} << (kMax + 1)) - 2); rest && n < 5; ++n) {
        const int hoechste = 63 - std::countl_zero(rest);
        z[n] = static_cast<uint8_t>(kMax + 1 - hoechste);
        rest &= ~(Zahlenmenge{1} << hoechste);
    }
    return n;
}

// The ranks of the subsets of five ascending numbers 1..50 by their size,
// written out: loops over the positions cost more than the lookups.
struct Teilraenge {
    uint32_t eins[5], paare[10], dreier[10], vierer[5], fuenf;
};
[[gnu::always_inline]] inline Teilraenge teilraenge(const uint8_t a[5])
{
    // p[x][j]: what a[x] adds to a rank as the j-th smallest
    uint32_t p[5][5];
    for (int x = 0; x < 5; ++x)
        for (int j = 0; j <= x; ++j)
            p[x][j] = kBinom50.v[a[x] - 1][j + 1];
    Teilraenge t;
    for (int x = 0; x < 5; ++x)
        t.eins[x] = p[x][0];
    const uint32_t pa[10] = {p[0][0] + p[1][1], p[0][0] + p[2][1], p[0][0] + p[3][1], p[0][0] + p[4][1],
                             p[1][0] + p[2][1], p[1][0] + p[3][1], p[1][0] + p[4][1], p[2][0] + p[3][1],
                             p[2][0] + p[4][1], p[3][0] + p[4][1]};
    std::copy(pa, pa + 10, t.paare);
    const uint32_t dr[10] = {pa[0] + p[2][2], pa[0] + p[3][2], pa[0] + p[4][2], pa[1] + p[3][2], pa[1] + p[4][2],
                             pa[2] + p[4][2], pa[4] + p[3][2], pa[4] + p[4][2], pa[5] + p[4][2], pa[7] + p[4][2]};
    std::copy(dr, dr + 10, t.dreier);
    // each without one number
    const uint32_t hinten3 = p[3][2] + p[4][3], hinten2 = p[2][1] + hinten3;
    const uint32_t vi[5] = {p[1][0] + hinten2, p[0][0] + hinten2, p[0][0] + p[1][1] + hinten3,
                            p[0][0] + p[1][1] + p[2][2] + p[4][3], p[0][0] + p[1][1] + p[2][2] + p[3][3]};
    std::copy(vi, vi + 5, t.vierer);
    t.fuenf = p[0][0] + p[1][1] + p[2][2] + p[3][3] + p[4][4];
    return t;
}

// fn(k, rank, whole) for every subset of a draw's main numbers (whole: the
// draw has five)
template <class Fn>
void tkJedeTeilmenge(Zahlenmenge haupt, Fn&& fn)
{
    uint8_t z[5];
    const int n = gespiegeltVon(haupt, z);
    if (n < 5) {
        JedeTeilmenge(z, n, [&](int k, uint32_t r) { fn(k, r, false); });
        return;
    }
    const Teilraenge t = teilraenge(z);
    for (const uint32_t r : t.eins)
        fn(1, r, true);
    for (const uint32_t r : t.paare)
        fn(2, r, true);
    for (const uint32_t r : t.dreier)
        fn(3, r, true);
    for (const uint32_t r : t.vierer)
        fn(4, r, true);
    fn(5, t.fuenf, true);
}

// Room of earlier tables, kept for the next ones.
std::mutex& tkSperre()
{
    static std::mutex m;
    return m;
}
template <class T>
std::vector<std::vector<T>>& tkVorrat()
{
    static std::vector<std::vector<T>> v;
    return v;
}

// room for n, kept from earlier tables where there is some: zeros, or
// (ungenullt) what the room held
template <class T>
std::vector<T> tkNullen(size_t n, bool ungenullt = false)
{
    std::vector<T> v;
    {
        std::lock_guard<std::mutex> lock(tkSperre());
        auto& vorrat = tkVorrat<T>();
        // the smallest that holds n
        size_t best = vorrat.size();
        for (size_t i = 0; i < vorrat.size(); ++i)
            if (vorrat[i].capacity() >= n && (best == vorrat.size() || vorrat[i].capacity() < vorrat[best].capacity()))
                best = i;
        if (best < vorrat.size()) {
            v.swap(vorrat[best]);
            vorrat.erase(vorrat.begin() + static_cast<std::ptrdiff_t>(best));
        }
    }
    if (ungenullt)
        v.resize(n);  // zeros only beyond what it held
    else
        v.assign(n, 0);
    return v;
}

// keeps the room of v for later tables: those of two sets of draws at most
template <class T>
void tkZurueck(std::vector<T>& v)
{
    std::lock_guard<std::mutex> lock(tkSperre());
    auto& vorrat = tkVorrat<T>();
    if (v.capacity() > 0 && vorrat.size() < 16)
        vorrat.push_back(std::move(v));
}

} // namespace

Trefferklassen::~Trefferklassen()
{
    for (std::vector<uint32_t>& v : small_)
        tkZurueck(v);
    for (Kurz& k : kurz_) {
        tkZurueck(k.einzeln);
        tkZurueck(k.paare);
    }
    for (int k = 4; k <= 5; ++k) {
        tkZurueck(offset_[static_cast<size_t>(k)]);
        tkZurueck(euroListe_[static_cast<size_t>(k)]);
    }
}

int Trefferklassen::Paar(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    // pairs (a, b), 1 <= a < b <= 12, in order
    return 1 + kMaxEuro + (a - 1) * (2 * kMaxEuro - a) / 2 + (b - a - 1);
}

// The group of draws holding Euro numbers a and b (0 = not asked for).
int Trefferklassen::Gruppe(int a, int b) const
{
    const bool ga = euroGueltig(a), gb = euroGueltig(b);
    if (!ga && !gb)
        return 0;
    if (ga && gb)
        return a == b ? a : Paar(a, b);
    return ga ? a : b;
}

// The column a draw is counted in first: its pair of Euro numbers, its one
// Euro number, kLeer for none; -1 for more than two.
int Trefferklassen::Spalte(uint16_t euro)
{
    const uint16_t m = euro & 0x1ffe;
    if (m == 0)
        return kLeer;
    const int a = std::countr_zero(m);
    const uint16_t rest = static_cast<uint16_t>(m & (m - 1));
    if (rest == 0)
        return a;
    if (rest & (rest - 1))
        return -1;
    return Paar(a, std::countr_zero(rest));
}

// A cell counted by columns becomes a cell by groups: all draws, the draws
// with each Euro number (alone or in a pair); the pairs stay.
void Trefferklassen::Gruppieren(uint32_t* zelle)
{
    uint32_t alle = zelle[kLeer];
    for (int g = 1; g < kGruppen; ++g)
        alle += zelle[g];
    for (int a = 1; a <= kMaxEuro; ++a)
        for (int b = a + 1; b <= kMaxEuro; ++b) {
            const uint32_t p = zelle[Paar(a, b)];
            zelle[a] += p;
            zelle[b] += p;
        }
    zelle[0] = alle;
    zelle[kLeer] = 0;
}

Trefferklassen::Trefferklassen(std::vector<EuroZiehung> draws)
    : draws_(std::move(draws))
{
    for (int k = 1; k <= 3; ++k)
        small_[static_cast<size_t>(k)] = tkNullen<uint32_t>(static_cast<size_t>(kBinom50.v[kMax][k]) * kSpalten);
    for (int k = 4; k <= 5; ++k)
        offset_[static_cast<size_t>(k)] = tkNullen<uint32_t>(kBinom50.v[kMax][k] + 1);

    // A draw is counted once, in the column of its Euro numbers, and the
    // groups summed from the columns afterwards: a quarter of the scattered
    // additions. Draws with more Euro numbers are added to their groups.
    // The subsets of three of whole draws are counted column by column (a
    // column's counts stay in the cache), their ranks gathered by column.
    const size_t nd = draws_.size();
    constexpr Zahlenmenge kZahlen = (Zahlenmenge{1} << (kMax + 1)) - 2;
    std::array<uint32_t, kSpalten> proSpalte{};
    std::array<size_t, kSpalten + 1> anfang{};  // of a column's ranks, in draws
    std::vector<size_t> mehrEuro;
    for (size_t d = 0; d < nd; ++d) {
        const int spalte = Spalte(draws_[d].euro);
        if (spalte < 0) {
            mehrEuro.push_back(d);
            continue;
        }
        ++proSpalte[static_cast<size_t>(spalte)];
        if (std::popcount(draws_[d].haupt & kZahlen) >= 5)
            ++anfang[static_cast<size_t>(spalte) + 1];
    }
    for (size_t c = 0; c < kSpalten; ++c)
        anfang[c + 1] += anfang[c];
    std::vector<uint16_t> raenge3 = tkNullen<uint16_t>(anfang[kSpalten] * 10, true);
    std::array<size_t, kSpalten + 1> platz = anfang;
    for (size_t d = 0; d < nd; ++d) {
        const int spalte = Spalte(draws_[d].euro);
        size_t platz3 = spalte >= 0 ? platz[static_cast<size_t>(spalte)] * 10 : 0;
        tkJedeTeilmenge(draws_[d].haupt, [&](int k, uint32_t r, bool ganz) {
            if (k > 3)
                ++offset_[static_cast<size_t>(k)][r];
            else if (spalte < 0)
                return;
            else if (k == 3 && ganz)
                raenge3[platz3++] = static_cast<uint16_t>(r);
            else
                ++small_[static_cast<size_t>(k)][static_cast<size_t>(r) * kSpalten + static_cast<size_t>(spalte)];
        });
        if (spalte >= 0)
            platz[static_cast<size_t>(spalte)] = platz3 / 10;
    }
    {
        const size_t dreier = kBinom50.v[kMax][3];
        std::vector<uint32_t> spalten = tkNullen<uint32_t>(dreier * kSpalten);
        for (size_t c = 0; c < kSpalten; ++c) {
            uint32_t* const zaehler = spalten.data() + c * dreier;
            for (size_t i = anfang[c] * 10; i < anfang[c + 1] * 10; ++i)
                ++zaehler[raenge3[i]];
        }
        uint32_t* const tabelle = small_[3].data();
        for (size_t r = 0; r < dreier; ++r)
            for (size_t c = 0; c < kSpalten; ++c)
                tabelle[r * kSpalten + c] += spalten[c * dreier + r];
        tkZurueck(spalten);
        tkZurueck(raenge3);
    }
    for (int k = 1; k <= 3; ++k) {
        std::vector<uint32_t>& tabelle = small_[static_cast<size_t>(k)];
        for (size_t i = 0; i < tabelle.size(); i += kSpalten)
            Gruppieren(tabelle.data() + i);
    }
    Gruppieren(proSpalte.data());
    std::copy(proSpalte.begin(), proSpalte.begin() + kGruppen, groupSize_.begin());
    for (const size_t d : mehrEuro) {
        int gruppen[kGruppen];
        int g = 0;
        gruppen[g++] = 0;
        for (int a = 1; a <= kMaxEuro; ++a) {
            if (!(draws_[d].euro >> a & 1))
                continue;
            gruppen[g++] = a;
            for (int b = a + 1; b <= kMaxEuro; ++b)
                if (draws_[d].euro >> b & 1)
                    gruppen[g++] = Paar(a, b);
        }
        for (int i = 0; i < g; ++i)
            ++groupSize_[static_cast<size_t>(gruppen[i])];
        tkJedeTeilmenge(draws_[d].haupt, [&](int k, uint32_t r, bool) {
            if (k <= 3)
                for (int i = 0; i < g; ++i)
                    ++small_[static_cast<size_t>(k)][static_cast<size_t>(r) * kSpalten +
                                                     static_cast<size_t>(gruppen[i])];
        });
    }

    // the lists of the draws holding each subset of four and five; a list
    // of four fills whole vectors, its entries marked, the rest zero
    std::array<std::vector<uint32_t>, 6> fill;
    for (int k = 4; k <= 5; ++k) {
        auto& off = offset_[static_cast<size_t>(k)];
        const uint32_t breite = k == 4 ? kVektor : 1;
        uint32_t sum = 0;
        for (auto& o : off) {
            const uint32_t c = o;
            o = sum;
            sum += (c + breite - 1) / breite;
        }
        euroListe_[static_cast<size_t>(k)] = tkNullen<uint16_t>(static_cast<size_t>(sum) * breite, k == 5);
        fill[static_cast<size_t>(k)] = off;
        if (k == 4)
            for (uint32_t& f : fill[4])
                f *= kVektor;
    }
    for (const EuroZiehung& d : draws_) {
        const uint16_t euro = d.euro & 0x1ffe;
        tkJedeTeilmenge(d.haupt, [&](int k, uint32_t r, bool) {
            if (k > 3)
                euroListe_[static_cast<size_t>(k)][fill[static_cast<size_t>(k)][r]++] =
                    k == 4 ? euro | kEingetragen : euro;
        });
    }

    for (int k = 1; k <= 3; ++k) {
        const std::vector<uint32_t>& tabelle = small_[static_cast<size_t>(k)];
        std::vector<uint32_t>& alle = alleKlein_[static_cast<size_t>(k)];
        alle.resize(tabelle.size() / kSpalten);
        for (size_t r = 0; r < alle.size(); ++r)
            alle[r] = tabelle[r * kSpalten];
    }
    // the subsets of two and three once more in 16 bits where the counts
    // fit, the groups of single Euro numbers apart from those of pairs: a
    // row reads a short line of each (the cells of 80 columns make many
    // draws slow)
    for (int k = 2; k <= 3; ++k) {
        const std::vector<uint32_t>& tabelle = small_[static_cast<size_t>(k)];
        const size_t raenge = tabelle.size() / kSpalten;
        auto& kurz = kurz_[static_cast<size_t>(k)];
        kurz.ja = std::all_of(tabelle.begin(), tabelle.end(), [](uint32_t v) { return v <= UINT16_MAX; });
        if (!kurz.ja)
            continue;
        kurz.einzeln = tkNullen<uint16_t>(raenge * kEinzelBreite);
        kurz.paare = tkNullen<uint16_t>(raenge * kPaare);
        for (size_t r = 0; r < raenge; ++r) {
            const uint32_t* zelle = tabelle.data() + r * kSpalten;
            std::copy(zelle, zelle + 1 + kMaxEuro, kurz.einzeln.begin() + static_cast<std::ptrdiff_t>(r * kEinzelBreite));
            std::copy(zelle + 1 + kMaxEuro, zelle + kGruppen, kurz.paare.begin() + static_cast<std::ptrdiff_t>(r * kPaare));
        }
    }
    const uint32_t dreier = kBinom50.v[kMax][3];
    dreier_.assign((dreier + 63) / 64, 0);
    for (uint32_t r = 0; r < dreier; ++r)
        if (small_[3][static_cast<size_t>(r) * kSpalten])
            dreier_[r / 64] |= uint64_t{1} << (r % 64);
    const auto& off4 = offset_[4];
    vierer_.assign((off4.size() + 63) / 64, 0);
    for (size_t r = 0; r + 1 < off4.size(); ++r)
        if (off4[r] != off4[r + 1])
            vierer_[r / 64] |= uint64_t{1} << (r % 64);
}

void Trefferklassen::Summen::Dazu(const Summen& o)
{
    for (int k = 0; k < 6; ++k) {
        alle[k] += o.alle[k];
        eine[k] += o.eine[k];
        beide[k] += o.beide[k];
    }
    for (size_t i = 0; i < direkt.size(); ++i)
        direkt[i] += o.direkt[i];
}

void Trefferklassen::Sammle(const TippSatz* rows, int64_t n, int minHaupt, Summen& s) const
{
    // in locals for the block: nothing the compiler must assume written elsewhere
    uint64_t alle[6] = {}, eine[6] = {}, beide[6] = {};
    const uint32_t* const klein[4] = {nullptr, small_[1].data(), small_[2].data(), small_[3].data()};
    const uint32_t* const alleKlein[4] = {nullptr, alleKlein_[1].data(), alleKlein_[2].data(), alleKlein_[3].data()};
    const uint64_t* const dreier = dreier_.data();
    const bool kurz2 = kurz_[2].ja, kurz3 = kurz_[3].ja;
    const uint64_t* const vierer = vierer_.data();
    const uint32_t* const off4 = offset_[4].data();
    const uint16_t* const list4 = euroListe_[4].data();
    const uint32_t* const off5 = offset_[5].data();
    const uint16_t* const list5 = euroListe_[5].data();
    // the lists of four, eight lanes at a time: each lane counts the draws
    // (alle), the Euro numbers hit (eine, two at most) and both hit; emptied
    // into the sums before a lane can pass 2^15
    using Spur = int16_t __attribute__((vector_size(16)));
    constexpr int16_t kMarke = static_cast<int16_t>(kEingetragen);
    constexpr uint32_t kVoll = 16383;
    Spur spurAlle{}, spurEine{}, spurBeide{};
    uint32_t inSpuren = 0;
    auto leeren = [&] {
        for (int l = 0; l < kVektor; ++l) {
            alle[4] += static_cast<uint16_t>(spurAlle[l]);
            eine[4] += static_cast<uint16_t>(spurEine[l]);
            beide[4] += static_cast<uint16_t>(spurBeide[l]);
        }
        spurAlle = spurEine = spurBeide = Spur{};
        inSpuren = 0;
    };
    constexpr uint64_t kSpuren = 0x0001000100010001;
    int64_t gewoehnlich = 0;
    for (int64_t i = 0; i < n; ++i) {
        const TippSatz& t = rows[i];
        uint8_t a[5];
        std::copy(t.Zahlen, t.Zahlen + 5, a);
        if (!(a[0] < a[1] && a[1] < a[2] && a[2] < a[3] && a[3] < a[4]))
            std::sort(a, a + 5);
        if (a[0] < 1 || a[4] > kMax || a[0] == a[1] || a[1] == a[2] || a[2] == a[3] || a[3] == a[4]) {
            ZaehleDirekt(t.Zahlen, t.Eurozahlen, minHaupt, s.direkt);
            continue;
        }
        ++gewoehnlich;
        const uint8_t c[5] = {static_cast<uint8_t>(kMax + 1 - a[4]), static_cast<uint8_t>(kMax + 1 - a[3]),
                              static_cast<uint8_t>(kMax + 1 - a[2]), static_cast<uint8_t>(kMax + 1 - a[1]),
                              static_cast<uint8_t>(kMax + 1 - a[0])};
        // the groups of draws holding the row's first, its second and both
        // Euro numbers; a number held twice is hit twice, and both together
        const int e1 = t.Eurozahlen[0], e2 = t.Eurozahlen[1];
        const bool g1 = euroGueltig(e1), g2 = euroGueltig(e2);
        const int ga = g1 ? e1 : kLeer, gb = g2 ? e2 : kLeer, gab = g1 && g2 ? Gruppe(e1, e2) : kLeer;
        eine[0] += static_cast<uint64_t>((g1 ? groupSize_[static_cast<size_t>(ga)] : 0) +
                                         (g2 ? groupSize_[static_cast<size_t>(gb)] : 0));
        beide[0] += static_cast<uint64_t>(g1 && g2 ? groupSize_[static_cast<size_t>(gab)] : 0);
        const Teilraenge tr = teilraenge(c);
        // a row without Euro numbers (as the base list's) needs the draws'
        // counts only, from the small arrays
        const bool mitEuro = g1 || g2;
        auto nimm = [&](int k, uint32_t r) {
            if (mitEuro) {
                // all draws and each Euro number share the cell's first line
                const uint32_t* zelle = klein[k] + static_cast<size_t>(r) * kSpalten;
                alle[k] += zelle[0];
                eine[k] += static_cast<uint64_t>(zelle[ga]) + zelle[gb];
                beide[k] += zelle[gab];
            } else {
                alle[k] += alleKlein[k][r];
            }
        };
        // in the short tables: a pair's group among the pairs, a number
        // held twice among the single numbers, nothing asked for in the
        // empty column
        const bool paar = g1 && g2 && e1 != e2;
        const size_t bBreite = paar ? kPaare : kEinzelBreite;
        const size_t bSpalte = paar ? static_cast<size_t>(gab - 1 - kMaxEuro)
                                    : static_cast<size_t>(g1 && g2 ? e1 : kEinzelLeer);
        const size_t sa = g1 ? static_cast<size_t>(e1) : kEinzelLeer, sb = g2 ? static_cast<size_t>(e2) : kEinzelLeer;
        auto nimmKurz = [&](int k, uint32_t r) {
            const Kurz& t = kurz_[static_cast<size_t>(k)];
            const uint16_t* zelle = t.einzeln.data() + static_cast<size_t>(r) * kEinzelBreite;
            alle[k] += zelle[0];
            eine[k] += static_cast<uint64_t>(zelle[sa]) + zelle[sb];
            beide[k] += (paar ? t.paare : t.einzeln)[static_cast<size_t>(r) * bBreite + bSpalte];
        };
        for (const uint32_t r : tr.eins)
            nimm(1, r);
        if (mitEuro && kurz2)
            for (const uint32_t r : tr.paare)
                nimmKurz(2, r);
        else
            for (const uint32_t r : tr.paare)
                nimm(2, r);
        // most subsets of three are in no draw
        if (mitEuro && kurz3) {
            for (const uint32_t r : tr.dreier)
                if (dreier[r / 64] >> (r % 64) & 1)
                    nimmKurz(3, r);
        } else {
            for (const uint32_t r : tr.dreier)
                if (dreier[r / 64] >> (r % 64) & 1)
                    nimm(3, r);
        }
        // subsets of four: the Euro numbers of the draws holding them, eight
        // at a time; five: four at a time in the lanes of a word (many draws
        // make the lists long)
        const int s1 = g1 ? e1 : 0, s2 = g2 ? e2 : 0;
        // a mask no entry holds for a number not asked for
        constexpr int16_t kNie = 1 << 14;
        const int16_t m1 = g1 ? static_cast<int16_t>(1 << e1) : kNie;
        const int16_t m2 = g2 ? static_cast<int16_t>(1 << e2) : kNie;
        const int16_t m12 = g1 && g2 ? static_cast<int16_t>(m1 | m2) : kNie;
        const Spur v1 = Spur{} + m1, v2 = Spur{} + m2, v12 = Spur{} + m12;
        bool vier = false;
        for (const uint32_t r : tr.vierer)
            if (vierer[r / 64] >> (r % 64) & 1) {
                vier = true;
                for (uint32_t w = off4[r], bis = off4[r + 1]; w < bis;) {
                    const uint32_t stop = w + std::min(bis - w, kVoll - inSpuren);
                    inSpuren += stop - w;
                    for (; w < stop; ++w) {
                        Spur v;
                        std::memcpy(&v, list4 + static_cast<size_t>(w) * kVektor, sizeof v);
                        spurAlle -= (v & kMarke) == kMarke;
                        spurEine -= (v & v1) == v1;
                        spurEine -= (v & v2) == v2;
                        spurBeide -= (v & v12) == v12;
                    }
                    if (inSpuren == kVoll)
                        leeren();
                }
            }
        const uint64_t k1 = g1 ? kSpuren << e1 : 0, k2 = g2 ? kSpuren << e2 : 0;
        auto gelistet = [&](int k, const uint16_t* list, uint32_t von, uint32_t bis) {
            alle[k] += bis - von;
            uint32_t w = von;
            while (bis - w >= 4) {
                // a lane gains two at most per word: 16,384 words keep it below 2^16
                const uint32_t stop = w + std::min<uint32_t>((bis - w) / 4, 16384) * 4;
                uint64_t a = 0, b = 0;
                for (; w < stop; w += 4) {
                    uint64_t v;
                    std::memcpy(&v, list + w, sizeof v);
                    const uint64_t x = (v & k1) >> s1, y = (v & k2) >> s2;
                    a += x + y;
                    b += x & y;
                }
                eine[k] += (a & 0xffff) + (a >> 16 & 0xffff) + (a >> 32 & 0xffff) + (a >> 48);
                beide[k] += (b & 0xffff) + (b >> 16 & 0xffff) + (b >> 32 & 0xffff) + (b >> 48);
            }
            for (; w < bis; ++w) {
                const uint16_t e = list[w];
                const bool h1 = g1 && (e >> e1 & 1), h2 = g2 && (e >> e2 & 1);
                eine[k] += static_cast<uint64_t>(h1) + h2;
                beide[k] += h1 && h2;
            }
        };
        // five shared numbers need every four of them shared
        if (vier)
            gelistet(5, list5, off5[tr.fuenf], off5[tr.fuenf + 1]);
    }
    leeren();
    s.alle[0] += gewoehnlich * static_cast<int64_t>(draws_.size());
    for (int k = 0; k < 6; ++k) {
        s.alle[k] += static_cast<int64_t>(alle[k]);
        s.eine[k] += static_cast<int64_t>(eine[k]);
        s.beide[k] += static_cast<int64_t>(beide[k]);
    }
}

void Trefferklassen::Ausgeben(const Summen& s, int minHaupt, Klassenhistogramm& hist)
{
    // exact hits from the binomial sums: (-1)^(j-c) C(j, c)
    auto exakt = [](const int64_t sum[6], int64_t out[6]) {
        for (int c = 0; c <= 5; ++c) {
            int64_t e = 0;
            for (int j = c; j <= 5; ++j)
                e += ((j - c) % 2 ? -1 : 1) * static_cast<int64_t>(kBinom50.v[j][c]) * sum[j];
            out[c] = e;
        }
    };
    int64_t alle[6], eine[6], beide[6];
    exakt(s.alle, alle);
    exakt(s.eine, eine);
    exakt(s.beide, beide);
    // draws with both numbers hit twice; equal numbers hit (or miss) together
    for (int h = std::max(minHaupt, 0); h <= 5; ++h) {
        hist[static_cast<size_t>(h + 20)] += beide[h];
        hist[static_cast<size_t>(h + 10)] += eine[h] - 2 * beide[h];
        hist[static_cast<size_t>(h)] += alle[h] - eine[h] + beide[h];
    }
    for (size_t i = 0; i < hist.size(); ++i)
        hist[i] += s.direkt[i];
}

int Trefferklassen::Code(const uint8_t haupt[5], const uint8_t euro[2], const EuroZiehung& d, int minHaupt)
{
    const int h = Haupttreffer(haupt, d.haupt);
    if (h < minHaupt)
        return -1;
    return h + 10 * Eurotreffer(euro, d.euro);
}

void Trefferklassen::ZaehleDirekt(const uint8_t haupt[5], const uint8_t euro[2], int minHaupt,
                                  Klassenhistogramm& hist) const
{
    for (const EuroZiehung& d : draws_)
        if (const int h = Code(haupt, euro, d, minHaupt); h >= 0)
            ++hist[static_cast<size_t>(h)];
}

void Trefferklassen::Zaehle(const uint8_t haupt[5], const uint8_t euro[2], int minHaupt,
                            Klassenhistogramm& hist) const
{
    TippSatz row;
    std::copy(haupt, haupt + 5, row.Zahlen);
    std::copy(euro, euro + 2, row.Eurozahlen);
    Summen s;
    Sammle(&row, 1, minHaupt, s);
    Ausgeben(s, minHaupt, hist);
}

} // namespace modTrefferzaehlung
