#include "core/Gewinntabelle.h"

#include "core/Binom50.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

namespace modTrefferzaehlung {

namespace {

constexpr int kGtPaare = 1225;
constexpr int kGtDreier = 19600;
// the kinds of a row's Euro numbers: 0 none, 1..12 one number, 13..78 a pair
constexpr int kGtEuroArten = 1 + 12 + 66;
constexpr Zahlenmenge kGtHaupt = (Zahlenmenge{1} << 51) - 2;
constexpr uint16_t kGtEuro = (1u << 13) - 2;

struct GtIndex {
    uint16_t paar[51][51] = {};   // dense index of a pair a != b, either order
    uint8_t art[13][13] = {};     // the Euro kind of a < b (pairs only)
    uint16_t maske[kGtEuroArten] = {};
    constexpr GtIndex()
    {
        int p = 0;
        for (int a = 1; a <= 50; ++a)
            for (int b = a + 1; b <= 50; ++b)
                paar[a][b] = paar[b][a] = static_cast<uint16_t>(p++);
        for (int e = 1; e <= 12; ++e)
            maske[e] = static_cast<uint16_t>(1u << e);
        int k = 13;
        for (int a = 1; a <= 12; ++a)
            for (int b = a + 1; b <= 12; ++b) {
                art[a][b] = static_cast<uint8_t>(k);
                maske[k++] = static_cast<uint16_t>((1u << a) | (1u << b));
            }
    }
};
constexpr GtIndex kGtIndex;

// The Euro kind of a row, -1 for one number twice.
inline int gtEuroArt(const uint8_t euro[2])
{
    int a = euro[0] >= 1 && euro[0] <= 12 ? euro[0] : 0;
    int b = euro[1] >= 1 && euro[1] <= 12 ? euro[1] : 0;
    if (a && a == b)
        return -1;
    if (a > b)
        std::swap(a, b);
    return a ? kGtIndex.art[a][b] : b;
}

// The rank of three ascending numbers among all sets of three.
inline uint32_t gtRang3(int a, int b, int c)
{
    return kGtDreier - 1 - kBinom50.v[50 - a][3] - kBinom50.v[50 - b][2] - kBinom50.v[50 - c][1];
}

// The narrow cells: a count in the low 16 bits of a word, cents above it.
// Ten cells of a row add up without a carry out of the count while no cell
// counts more than a tenth of 65,535 draws, and their cents stay below 2^48.
constexpr int kGtZaehlBits = 16;
constexpr uint64_t kGtZaehlMaske = (uint64_t{1} << kGtZaehlBits) - 1;
constexpr size_t kGtKnappZiehungen = kGtZaehlMaske / 10;
constexpr int64_t kGtKnappCent = ((int64_t{1} << (64 - kGtZaehlBits)) - 1) / 10;

// Whether every sum of ten cells fits the narrow cells: few enough draws
// and no negative or huge quota in the codes the pair cells hold.
bool gtKnappReicht(const std::vector<GewinnZiehung>& draws)
{
    if (draws.size() > kGtKnappZiehungen)
        return false;
    int64_t summe = 0;
    for (const GewinnZiehung& z : draws) {
        int64_t groesste = 0;
        for (const int code : {1 * 3 + 2, 2 * 3 + 0, 2 * 3 + 1, 2 * 3 + 2}) {
            const int64_t c = z.cent[static_cast<size_t>(code)];
            if (c < 0 || c > kGtKnappCent)
                return false;
            groesste = std::max(groesste, c);
        }
        summe += groesste;
        if (summe > kGtKnappCent)
            return false;
    }
    return true;
}

} // namespace

// Pair sums for one Euro kind: cents of codes 2+0, 2+1, 2+2, the 1+2 quota of
// draws holding the row's Euro pair, then the same four as counts.
struct alignas(64) Gewinntabelle::Zelle {
    int64_t v[8];
};

// The same in half the room, where the sums allow (gtKnappReicht): per Euro
// hits 0..2 the cents and the count of 2+e, then the cents of 1+2 (its count
// is that of 2+2). A row's cells are spread over the whole table, so its
// size decides how many of them the caches hold.
struct alignas(32) Gewinntabelle::Knapp {
    uint64_t w[4];
};

// The tables' room, kept for the next table: its pages cost a fault each
// when fresh, a run after run of evaluations then pays them once.
struct Gewinntabelle::Speicher {
    static constexpr size_t kZellen = size_t{kGtEuroArten} * kGtPaare;
    static constexpr size_t kEinzeln = size_t{kGtEuroArten} * 51 * 2;
    std::unique_ptr<Zelle[]> paare;  // each made when first needed
    std::unique_ptr<Knapp[]> knapp;
    std::unique_ptr<int64_t[]> einzeln{new int64_t[kEinzeln]};

    static std::mutex& sperre()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::unique_ptr<Speicher>>& frei()
    {
        static std::vector<std::unique_ptr<Speicher>> v;
        return v;
    }
    static std::unique_ptr<Speicher> Nimm(bool schmal)
    {
        std::unique_ptr<Speicher> s;
        {
            std::lock_guard<std::mutex> lock(sperre());
            if (!frei().empty()) {
                s = std::move(frei().back());
                frei().pop_back();
            }
        }
        if (!s)
            s = std::make_unique<Speicher>();
        if (schmal) {
            if (!s->knapp)
                s->knapp.reset(new Knapp[kZellen]);
            std::memset(static_cast<void*>(s->knapp.get()), 0, kZellen * sizeof(Knapp));
        } else {
            if (!s->paare)
                s->paare.reset(new Zelle[kZellen]);
            std::memset(static_cast<void*>(s->paare.get()), 0, kZellen * sizeof(Zelle));
        }
        std::memset(s->einzeln.get(), 0, kEinzeln * sizeof(int64_t));
        return s;
    }
    static void Gib(std::unique_ptr<Speicher> s)
    {
        std::lock_guard<std::mutex> lock(sperre());
        // two tables at once at most (a window's and a second run's)
        if (frei().size() < 2)
            frei().push_back(std::move(s));
    }
};

Gewinntabelle::Gewinntabelle(const std::vector<GewinnZiehung>& draws)
    : draws_(draws), knapp_(gtKnappReicht(draws)), sp_(Speicher::Nimm(knapp_))
{
    quoten_.resize(draws_.size());
    for (size_t d = 0; d < draws_.size(); ++d) {
        draws_[d].haupt &= kGtHaupt;
        draws_[d].euro &= kGtEuro;
        std::copy(draws_[d].cent.begin() + 5, draws_[d].cent.end(), quoten_[d].ab5);
    }
    // the room may hold both kinds from earlier tables: only one is filled
    Zelle* const paare = knapp_ ? nullptr : sp_->paare.get();
    Knapp* const knapp = knapp_ ? sp_->knapp.get() : nullptr;
    dritte_.assign(kGtPaare, 0);
    int64_t* const einzeln = sp_->einzeln.get();
    dreierStart_.assign(kGtDreier + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> at;
        if (pass == 1) {
            for (size_t r = 1; r < dreierStart_.size(); ++r)
                dreierStart_[r] += dreierStart_[r - 1];
            dreierZiehung_.resize(dreierStart_.back());
            at.assign(dreierStart_.begin(), dreierStart_.end() - 1);
        }
        for (size_t d = 0; d < draws_.size(); ++d) {
            const GewinnZiehung& z = draws_[d];
            uint8_t n[50];
            int k = 0;
            for (Zahlenmenge m = z.haupt; m; m &= m - 1)
                n[k++] = static_cast<uint8_t>(std::countr_zero(m));
            for (int i = 0; i < k; ++i)
                for (int j = i + 1; j < k; ++j)
                    for (int l = j + 1; l < k; ++l) {
                        const uint32_t r = gtRang3(n[i], n[j], n[l]);
                        if (pass == 0) {
                            ++dreierStart_[r + 1];
                            dritte_[kGtIndex.paar[n[i]][n[j]]] |= Zahlenmenge{1} << n[l];
                        } else {
                            dreierZiehung_[at[r]++] = {z.haupt, static_cast<uint32_t>(d), z.euro,
                                                       static_cast<uint8_t>(!z.zweiNull)};
                        }
                    }
            if (pass == 1)
                continue;
            for (int art = 0; art < kGtEuroArten; ++art) {
                const int e = std::popcount(static_cast<unsigned>(kGtIndex.maske[art] & z.euro));
                int64_t dazu[8] = {};
                dazu[e] = z.cent[static_cast<size_t>(2 * 3 + e)];
                dazu[4 + e] = e > 0 || z.zweiNull;
                if (e == 2) {
                    dazu[3] = z.cent[1 * 3 + 2];
                    dazu[7] = 1;
                    for (int i = 0; i < k; ++i) {
                        int64_t* x = einzeln + (static_cast<size_t>(art) * 51 + n[i]) * 2;
                        x[0] += dazu[3];
                        x[1] += 1;
                    }
                }
                // the narrow words: cents shifted above the count
                uint64_t wort[4];
                for (int x = 0; x < 4; ++x)
                    wort[x] = (static_cast<uint64_t>(dazu[x]) << kGtZaehlBits) + static_cast<uint64_t>(x < 3 ? dazu[4 + x] : 0);
                for (int i = 0; i < k; ++i)
                    for (int j = i + 1; j < k; ++j) {
                        const size_t at = size_t{kGtIndex.paar[n[i]][n[j]]} * kGtEuroArten + static_cast<size_t>(art);
                        if (knapp) {
                            for (int x = 0; x < 4; ++x)
                                knapp[at].w[x] += wort[x];
                        } else {
                            for (int x = 0; x < 8; ++x)
                                paare[at].v[x] += dazu[x];
                        }
                    }
            }
        }
    }
}

Gewinntabelle::~Gewinntabelle()
{
    Speicher::Gib(std::move(sp_));
}

void Gewinntabelle::Vorladen(const uint8_t zahlen[5], const uint8_t euro[2]) const
{
    const int art = gtEuroArt(euro);
    if (art < 0 || std::max({zahlen[0], zahlen[1], zahlen[2], zahlen[3], zahlen[4]}) > 50)
        return;
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            const size_t at = size_t{kGtIndex.paar[zahlen[i]][zahlen[j]]} * kGtEuroArten + static_cast<size_t>(art);
            if (knapp_)
                __builtin_prefetch(sp_->knapp.get() + at);
            else
                __builtin_prefetch(sp_->paare.get() + at);
        }
}

bool Gewinntabelle::Zaehle(const uint8_t zahlen[5], const uint8_t euro[2], Codezaehlung& out) const
{
    uint8_t a[5];
    std::copy_n(zahlen, 5, a);
    if (!(a[0] < a[1] && a[1] < a[2] && a[2] < a[3] && a[3] < a[4]))
        std::sort(a, a + 5);
    if (a[0] < 1 || a[4] > 50 || a[0] == a[1] || a[1] == a[2] || a[2] == a[3] || a[3] == a[4])
        return false;
    const int art = gtEuroArt(euro);
    if (art < 0)
        return false;
    const uint16_t rowEuro = kGtIndex.maske[art];
    Zahlenmenge rm = 0;
    for (uint8_t v : a)
        rm |= Zahlenmenge{1} << v;

    int64_t s[8] = {};
    if (knapp_) {
        const Knapp* spalte = sp_->knapp.get() + art;
        uint64_t w[4] = {};
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j) {
                const uint64_t* v = spalte[size_t{kGtIndex.paar[a[i]][a[j]]} * kGtEuroArten].w;
                for (int x = 0; x < 4; ++x)
                    w[x] += v[x];
            }
        for (int x = 0; x < 4; ++x)
            s[x] = static_cast<int64_t>(w[x] >> kGtZaehlBits);
        for (int e = 0; e < 3; ++e)
            s[4 + e] = static_cast<int64_t>(w[e] & kGtZaehlMaske);
        s[7] = s[6];
    } else {
        const Zelle* spalte = sp_->paare.get() + art;
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j) {
                const int64_t* v = spalte[size_t{kGtIndex.paar[a[i]][a[j]]} * kGtEuroArten].v;
                for (int x = 0; x < 8; ++x)
                    s[x] += v[x];
            }
    }
    int64_t eins[2] = {};
    if (art >= 13)
        for (uint8_t v : a) {
            const int64_t* x = sp_->einzeln.get() + (static_cast<size_t>(art) * 51 + v) * 2;
            eins[0] += x[0];
            eins[1] += x[1];
        }

    Codezaehlung& c = out;
    // stored one by one: a block clear of the whole is slower for so few
#pragma GCC unroll 18
    for (size_t k = 0; k < kTrefferCodes; ++k) {
        c.anzahl[k] = 0;
        c.cent[k] = 0;
    }
    // the row's Euro numbers as bit positions; bit 0 stands for none (never drawn)
    const unsigned euroRest = rowEuro & (rowEuro - 1u);
    const int euro1 = rowEuro ? std::countr_zero(static_cast<unsigned>(rowEuro)) : 0;
    const int euro2 = euroRest ? std::countr_zero(euroRest) : 0;
    int64_t drei[3] = {}, dreiCent[3] = {}, dreiZwei[3] = {}, dreiEins = 0;
    // the draws sharing three without a 2+0 class: none of their 2+0 in the pair sums
    int64_t dreiOhneZweiNull = 0;
    const uint32_t* start = dreierStart_.data();
    const DreierEintrag* liste = dreierZiehung_.data();
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 4; ++j) {
            // the row's numbers that make a subset of three some draw holds
            Zahlenmenge dritte = dritte_[kGtIndex.paar[a[i]][a[j]]] & rm;
            if (!dritte)
                continue;
            const Zahlenmenge paar = (Zahlenmenge{1} << a[i]) | (Zahlenmenge{1} << a[j]);
            // the subsets a[i], a[j], l have consecutive ranks
            const uint32_t basis = gtRang3(a[i], a[j], a[j] + 1) - static_cast<uint32_t>(a[j] + 1);
            do {
                const int l = std::countr_zero(dritte);
                dritte &= dritte - 1;
                const Zahlenmenge tm = paar | (Zahlenmenge{1} << l);
                const Zahlenmenge bisL = (Zahlenmenge{2} << l) - 1;
                const uint32_t r = basis + static_cast<uint32_t>(l);
                for (uint32_t w = start[r], ende = start[r + 1]; w < ende; ++w) {
                    const DreierEintrag& x = liste[w];
                    const Zahlenmenge geteilt = rm & x.haupt;
                    // each draw once: under the lowest three numbers it shares
                    if ((geteilt & bisL) != tm)
                        continue;
                    const Zahlenmenge mehr = geteilt & ~bisL;
                    const int64_t* q = quoten_[x.ziehung].ab5;  // code k at k - 5
                    const int e = ((x.euro >> euro1) & 1) + ((x.euro >> euro2) & 1);
                    if (mehr == 0) {
                        // three shared, by far the most: summed per Euro hits
                        ++drei[e];
                        dreiCent[e] += q[3 * 3 + e - 5];
                        dreiZwei[e] += q[2 * 3 + e - 5];
                        dreiEins += q[1 * 3 + 2 - 5] & -static_cast<int64_t>(e == 2);
                        dreiOhneZweiNull += x.ohneZweiNull & static_cast<int>(e == 0);
                        continue;
                    }
                    const int h = 4 + ((mehr & (mehr - 1)) != 0);
                    const auto code = static_cast<size_t>(h * 3 + e);
                    ++c.anzahl[code];
                    c.cent[code] += q[code - 5];
                    // out of the pair sums, which hold it C(h, 2) times
                    const int64_t c2 = h * (h - 1) / 2;
                    s[e] -= c2 * q[2 * 3 + e - 5];
                    s[4 + e] -= c2 * (1 - (x.ohneZweiNull & static_cast<int>(e == 0)));
                    if (e == 2) {
                        // the 1+2 sums hold it h times, less twice C(h, 2)
                        const int64_t f = h * (h - 2);
                        eins[0] += f * q[1 * 3 + 2 - 5];
                        eins[1] += f;
                    }
                }
            } while (dritte);
        }
    // the draws sharing three: C(3, 2) = 3 times in the pair sums, and
    // 3 - 2 * 3 = -3 times in the 1+2 sums
    for (int e = 0; e < 3; ++e) {
        c.anzahl[static_cast<size_t>(3 * 3 + e)] = drei[e];
        c.cent[static_cast<size_t>(3 * 3 + e)] = dreiCent[e];
        c.cent[static_cast<size_t>(2 * 3 + e)] = s[e] - 3 * dreiZwei[e];
        c.anzahl[static_cast<size_t>(2 * 3 + e)] = s[4 + e] - 3 * drei[e];
    }
    c.anzahl[2 * 3 + 0] += 3 * dreiOhneZweiNull;
    eins[0] += 3 * dreiEins;
    eins[1] += 3 * drei[2];
    // one shared number: sum of hits minus twice the draws with two, plus
    // what the draws with three or more gave too much
    c.cent[1 * 3 + 2] = eins[0] - 2 * s[3];
    c.anzahl[1 * 3 + 2] = eins[1] - 2 * s[7];
    return true;
}

} // namespace modTrefferzaehlung
