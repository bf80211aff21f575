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
Teilraenge teilraenge(const uint8_t a[5])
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

// Room of earlier tables, kept for the next ones.
std::mutex& tkSperre()
{
    static std::mutex m;
    return m;
}
std::vector<std::vector<uint32_t>>& tkVorrat()
{
    static std::vector<std::vector<uint32_t>> v;
    return v;
}

// n zeros, in room kept from earlier tables where there is some
std::vector<uint32_t> tkNullen(size_t n)
{
    std::vector<uint32_t> v;
    {
        std::lock_guard<std::mutex> lock(tkSperre());
        auto& vorrat = tkVorrat();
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
    v.assign(n, 0);
    return v;
}

} // namespace

Trefferklassen::~Trefferklassen()
{
    std::lock_guard<std::mutex> lock(tkSperre());
    auto& vorrat = tkVorrat();
    // the three tables of two sets of draws at most
    for (std::vector<uint32_t>& v : small_)
        if (v.capacity() > 0 && vorrat.size() < 6)
            vorrat.push_back(std::move(v));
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

Trefferklassen::Trefferklassen(std::vector<EuroZiehung> draws)
    : draws_(std::move(draws))
{
    for (int k = 1; k <= 3; ++k)
        small_[static_cast<size_t>(k)] = tkNullen(static_cast<size_t>(kBinom50.v[kMax][k]) * kSpalten);
    for (int k = 4; k <= 5; ++k)
        offset_[static_cast<size_t>(k)].assign(kBinom50.v[kMax][k] + 1, 0);

    // two passes for the 4- and 5-subsets: count, then place
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            for (int k = 4; k <= 5; ++k) {
                auto& off = offset_[static_cast<size_t>(k)];
                uint32_t sum = 0;
                for (auto& o : off) {
                    const uint32_t c = o;
                    o = sum;
                    sum += c;
                }
                euroListe_[static_cast<size_t>(k)].resize(sum);
            }
        }
        std::array<std::vector<uint32_t>, 6> fill;
        if (pass == 1)
            for (int k = 4; k <= 5; ++k)
                fill[static_cast<size_t>(k)] = offset_[static_cast<size_t>(k)];
        for (size_t d = 0; d < draws_.size(); ++d) {
            uint8_t z[5];
            const int n = gespiegeltVon(draws_[d].haupt, z);
            int gruppen[kGruppen];
            int g = 0;
            if (pass == 0) {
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
            }
            auto jede = [&](int k, uint32_t r) {
                if (k <= 3) {
                    if (pass == 0)
                        for (int i = 0; i < g; ++i)
                            ++small_[static_cast<size_t>(k)][static_cast<size_t>(r) * kSpalten +
                                                             static_cast<size_t>(gruppen[i])];
                } else if (pass == 0) {
                    ++offset_[static_cast<size_t>(k)][r];
                } else {
                    euroListe_[static_cast<size_t>(k)][fill[static_cast<size_t>(k)][r]++] = draws_[d].euro;
                }
            };
            if (n < 5) {
                JedeTeilmenge(z, n, jede);
                continue;
            }
            const Teilraenge t = teilraenge(z);
            if (pass == 0) {
                for (const uint32_t r : t.eins)
                    jede(1, r);
                for (const uint32_t r : t.paare)
                    jede(2, r);
                for (const uint32_t r : t.dreier)
                    jede(3, r);
            }
            for (const uint32_t r : t.vierer)
                jede(4, r);
            jede(5, t.fuenf);
        }
    }

    for (int k = 1; k <= 3; ++k) {
        const std::vector<uint32_t>& tabelle = small_[static_cast<size_t>(k)];
        std::vector<uint32_t>& alle = alleKlein_[static_cast<size_t>(k)];
        alle.resize(tabelle.size() / kSpalten);
        for (size_t r = 0; r < alle.size(); ++r)
            alle[r] = tabelle[r * kSpalten];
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
    const uint64_t* const vierer = vierer_.data();
    const uint32_t* const off4 = offset_[4].data();
    const uint16_t* const list4 = euroListe_[4].data();
    const uint32_t* const off5 = offset_[5].data();
    const uint16_t* const list5 = euroListe_[5].data();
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
            alle[k] += alleKlein[k][r];
            if (mitEuro) {
                const uint32_t* zelle = klein[k] + static_cast<size_t>(r) * kSpalten;
                eine[k] += static_cast<uint64_t>(zelle[ga]) + zelle[gb];
                beide[k] += zelle[gab];
            }
        };
        for (const uint32_t r : tr.eins)
            nimm(1, r);
        for (const uint32_t r : tr.paare)
            nimm(2, r);
        for (const uint32_t r : tr.dreier)
            // most subsets of three are in no draw
            if (dreier[r / 64] >> (r % 64) & 1)
                nimm(3, r);
        // subsets of four and five: the Euro numbers of the draws holding
        // them, four at a time in the lanes of a word (many draws make the
        // lists long)
        constexpr uint64_t kSpuren = 0x0001000100010001;
        const int s1 = g1 ? e1 : 0, s2 = g2 ? e2 : 0;
        const uint64_t m1 = g1 ? kSpuren << e1 : 0, m2 = g2 ? kSpuren << e2 : 0;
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
                    const uint64_t x = (v & m1) >> s1, y = (v & m2) >> s2;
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
        bool vier = false;
        for (const uint32_t r : tr.vierer)
            if (vierer[r / 64] >> (r % 64) & 1) {
                vier = true;
                gelistet(4, list4, off4[r], off4[r + 1]);
            }
        // five shared numbers need every four of them shared
        if (vier)
            gelistet(5, list5, off5[tr.fuenf], off5[tr.fuenf + 1]);
    }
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
