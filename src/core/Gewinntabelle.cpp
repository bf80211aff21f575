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
    uint16_t paar[51][51] = {};   // dense index of a pair a < b
    uint8_t art[13][13] = {};     // the Euro kind of a < b (pairs only)
    uint16_t maske[kGtEuroArten] = {};
    constexpr GtIndex()
    {
        int p = 0;
        for (int a = 1; a <= 50; ++a)
            for (int b = a + 1; b <= 50; ++b)
                paar[a][b] = static_cast<uint16_t>(p++);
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

// A set without its lowest three numbers.
inline Zahlenmenge gtOhneUntersteDrei(Zahlenmenge m)
{
    Zahlenmenge rest = m & (m - 1);
    rest &= rest - 1;
    return rest & (rest - 1);
}

} // namespace

// Pair sums for one Euro kind: cents of codes 2+0, 2+1, 2+2, the 1+2 quota of
// draws holding the row's Euro pair, then the same four as counts.
struct alignas(64) Gewinntabelle::Zelle {
    int64_t v[8];
};

// The tables' room, kept for the next table: its pages cost a fault each
// when fresh, a run after run of evaluations then pays them once.
struct Gewinntabelle::Speicher {
    static constexpr size_t kZellen = size_t{kGtEuroArten} * kGtPaare;
    static constexpr size_t kEinzeln = size_t{kGtEuroArten} * 51 * 2;
    std::unique_ptr<Zelle[]> paare{new Zelle[kZellen]};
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
    static std::unique_ptr<Speicher> Nimm()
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
        std::memset(static_cast<void*>(s->paare.get()), 0, kZellen * sizeof(Zelle));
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

Gewinntabelle::Gewinntabelle(const std::vector<GewinnZiehung>& draws) : draws_(draws), sp_(Speicher::Nimm())
{
    for (GewinnZiehung& d : draws_) {
        d.haupt &= kGtHaupt;
        d.euro &= kGtEuro;
        haupt_.push_back(d.haupt);
    }
    Zelle* const paare = sp_->paare.get();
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
                        if (pass == 0)
                            ++dreierStart_[r + 1];
                        else
                            dreierZiehung_[at[r]++] = static_cast<uint32_t>(d);
                    }
            if (pass == 1)
                continue;
            for (int art = 0; art < kGtEuroArten; ++art) {
                const int e = std::popcount(static_cast<unsigned>(kGtIndex.maske[art] & z.euro));
                int64_t dazu[8] = {};
                dazu[e] = z.cent[static_cast<size_t>(2 * 3 + e)];
                dazu[4 + e] = 1;
                if (e == 2) {
                    dazu[3] = z.cent[1 * 3 + 2];
                    dazu[7] = 1;
                    for (int i = 0; i < k; ++i) {
                        int64_t* x = einzeln + (static_cast<size_t>(art) * 51 + n[i]) * 2;
                        x[0] += dazu[3];
                        x[1] += 1;
                    }
                }
                                for (int i = 0; i < k; ++i)
                    for (int j = i + 1; j < k; ++j) {
                        int64_t* v = paare[size_t{kGtIndex.paar[n[i]][n[j]]} * kGtEuroArten + static_cast<size_t>(art)].v;
                        for (int s = 0; s < 8; ++s)
                            v[s] += dazu[s];
                    }
            }
        }
    }
    dreierBelegt_.assign((kGtDreier + 63) / 64, 0);
    for (uint32_t r = 0; r < kGtDreier; ++r)
        if (dreierStart_[r] != dreierStart_[r + 1])
            dreierBelegt_[r / 64] |= uint64_t{1} << (r % 64);
}

Gewinntabelle::~Gewinntabelle()
{
    Speicher::Gib(std::move(sp_));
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
    const Zelle* spalte = sp_->paare.get() + art;
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            const int64_t* v = spalte[size_t{kGtIndex.paar[a[i]][a[j]]} * kGtEuroArten].v;
            for (int x = 0; x < 8; ++x)
                s[x] += v[x];
        }
    int64_t eins[2] = {};
    if (art >= 13)
        for (uint8_t v : a) {
            const int64_t* x = sp_->einzeln.get() + (static_cast<size_t>(art) * 51 + v) * 2;
            eins[0] += x[0];
            eins[1] += x[1];
        }

    Codezaehlung& c = out;
    c = {};
    const uint32_t* start = dreierStart_.data();
    const uint32_t* liste = dreierZiehung_.data();
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            for (int l = j + 1; l < 5; ++l) {
                const uint32_t r = gtRang3(a[i], a[j], a[l]);
                if (!((dreierBelegt_[r / 64] >> (r % 64)) & 1))
                    continue;
                const Zahlenmenge tm = (Zahlenmenge{1} << a[i]) | (Zahlenmenge{1} << a[j]) | (Zahlenmenge{1} << a[l]);
                for (uint32_t w = start[r]; w < start[r + 1]; ++w) {
                    const uint32_t d = liste[w];
                    const Zahlenmenge geteilt = rm & haupt_[d];
                    // each draw once: under the lowest three numbers it shares
                    const Zahlenmenge mehr = gtOhneUntersteDrei(geteilt);
                    if ((geteilt ^ mehr) != tm)
                        continue;
                    const GewinnZiehung& z = draws_[d];
                    const int h = 3 + (mehr != 0) + ((mehr & (mehr - 1)) != 0);
                    const unsigned eu = rowEuro & z.euro;
                    const int e = (eu != 0) + ((eu & (eu - 1)) != 0);
                    const auto code = static_cast<size_t>(h * 3 + e);
                    ++c.anzahl[code];
                    c.cent[code] += z.cent[code];
                    // out of the pair sums, which hold it C(h, 2) times
                    const int64_t c2 = h * (h - 1) / 2;
                    s[e] -= c2 * z.cent[static_cast<size_t>(2 * 3 + e)];
                    s[4 + e] -= c2;
                    if (e == 2) {
                        // the 1+2 sums hold it h times, less twice C(h, 2)
                        const int64_t f = h * (h - 2);
                        eins[0] += f * z.cent[1 * 3 + 2];
                        eins[1] += f;
                    }
                }
            }
    for (int e = 0; e < 3; ++e) {
        c.cent[static_cast<size_t>(2 * 3 + e)] = s[e];
        c.anzahl[static_cast<size_t>(2 * 3 + e)] = s[4 + e];
    }
    // one shared number: sum of hits minus twice the draws with two, plus
    // what the draws with three or more gave too much
    c.cent[1 * 3 + 2] = eins[0] - 2 * s[3];
    c.anzahl[1 * 3 + 2] = eins[1] - 2 * s[7];
    return true;
}

} // namespace modTrefferzaehlung
