#include "core/Klassenzaehler.h"

#include "core/Binom50.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>
#include <utility>

namespace modTrefferzaehlung {

namespace {

constexpr int kKlassenzaehlerMax = 50;

constexpr const Binom50& kBinom = kBinom50;

// The lexicographic rank is C(50,k) - 1 minus the colex rank of the mirrored
// set {51 - s}: part[m][z] = C(50 - z, m) for the element z that stands m
// places from the end of the subset (m = 1 for the largest).
struct Parts {
    uint32_t v[6][kKlassenzaehlerMax + 1] = {};
    constexpr Parts()
    {
        for (int m = 1; m <= 5; ++m)
            for (int z = 1; z <= kKlassenzaehlerMax; ++z)
                v[m][z] = kBinom.v[kKlassenzaehlerMax - z][m];
    }
};
constexpr Parts kParts;

// The subsets of five positions 0..4 with 3 and 4 elements, ascending.
constexpr uint8_t kDreier[10][3] = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4},
                                    {0, 3, 4}, {1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
constexpr uint8_t kVierer[5][4] = {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}};

constexpr uint32_t kTop3 = 19599, kTop4 = 230299, kTop5 = 2118759;

} // namespace

uint32_t LexRang(const uint8_t* ascending, int k)
{
    uint32_t r = kBinom.v[kKlassenzaehlerMax][k] - 1;
    for (int i = 0; i < k; ++i)
        r -= kParts.v[k - i][ascending[i]];
    return r;
}

namespace {

inline uint32_t rang5(const uint8_t* z)
{
    return kTop5 - kParts.v[5][z[0]] - kParts.v[4][z[1]] - kParts.v[3][z[2]] - kParts.v[2][z[3]] - kParts.v[1][z[4]];
}

// The ranks of a row's or draw's 3-, 4- and 5-subsets from the parts of its
// five ascending numbers.
struct Raenge {
    uint32_t r5;
    uint32_t r4[5];
    uint32_t r3[10];
    explicit Raenge(const uint8_t* z)
    {
        // only the parts a subset's positions can ask for
        const uint32_t p5 = kParts.v[5][z[0]];
        const uint32_t p4[2] = {kParts.v[4][z[0]], kParts.v[4][z[1]]};
        const uint32_t p3[3] = {kParts.v[3][z[0]], kParts.v[3][z[1]], kParts.v[3][z[2]]};
        const uint32_t p2[4] = {0, kParts.v[2][z[1]], kParts.v[2][z[2]], kParts.v[2][z[3]]};
        const uint32_t p1[5] = {0, 0, kParts.v[1][z[2]], kParts.v[1][z[3]], kParts.v[1][z[4]]};
        r5 = kTop5 - p5 - p4[1] - p3[2] - p2[3] - p1[4];
        for (int k = 0; k < 5; ++k) {
            const uint8_t* q = kVierer[k];
            r4[k] = kTop4 - p4[q[0]] - p3[q[1]] - p2[q[2]] - p1[q[3]];
        }
        for (int k = 0; k < 10; ++k) {
            const uint8_t* q = kDreier[k];
            r3[k] = kTop3 - p3[q[0]] - p2[q[1]] - p1[q[2]];
        }
    }
};

// Five distinct numbers 1..50 in ascending order; false for any other row.
inline bool aufsteigend(const uint8_t* zahlen, uint8_t* z)
{
    for (int i = 0; i < 5; ++i)
        z[i] = zahlen[i];
    if (!(z[0] < z[1] && z[1] < z[2] && z[2] < z[3] && z[3] < z[4])) {
        for (int i = 1; i < 5; ++i)
            for (int j = i; j > 0 && z[j] < z[j - 1]; --j)
                std::swap(z[j], z[j - 1]);
        for (int i = 1; i < 5; ++i)
            if (z[i] == z[i - 1])
                return false;
    }
    return z[0] >= 1 && z[4] <= kKlassenzaehlerMax;
}

// The runs of the walk over all 5-subsets a<b<c<d<e in lexicographic order:
// for one a b c d, the sets with e = d+1..50 take consecutive ranks, and so
// do their subsets a b c e, a b d e, ..., c d e. A run names where each
// starts and the subsets that stay the same along it.
struct Lauf {
    uint32_t r5;       // rank of a b c d (d+1)
    int len;           // 50 - d
    uint32_t i4;       // a b c d
    uint32_t i3[4];    // a b c, a b d, a c d, b c d
    uint32_t s4[4];    // a b c e, a b d e, a c d e, b c d e at e = d+1
    uint32_t s3[6];    // a b e, a c e, a d e, b c e, b d e, c d e at e = d+1
};

// nachA(a) after the sets that start with a: false ends the walk there.
template <class F, class G>
void walkRuns(F&& f, G&& nachA)
{
    auto r3 = [](int x, int y, int z) { return kTop3 - kParts.v[3][x] - kParts.v[2][y] - kParts.v[1][z]; };
    auto r4 = [](int w, int x, int y, int z) {
        return kTop4 - kParts.v[4][w] - kParts.v[3][x] - kParts.v[2][y] - kParts.v[1][z];
    };
    Lauf l;
    for (int a = 1; a <= kKlassenzaehlerMax - 4; ++a) {
        for (int b = a + 1; b <= kKlassenzaehlerMax - 3; ++b)
            for (int c = b + 1; c <= kKlassenzaehlerMax - 2; ++c) {
                const uint32_t abc = r3(a, b, c);
                for (int d = c + 1; d <= kKlassenzaehlerMax - 1; ++d) {
                    const int e = d + 1;
                    l.len = kKlassenzaehlerMax - d;
                    l.r5 = kTop5 - kParts.v[5][a] - kParts.v[4][b] - kParts.v[3][c] - kParts.v[2][d] - kParts.v[1][e];
                    l.i4 = r4(a, b, c, d);
                    l.i3[0] = abc;
                    l.i3[1] = r3(a, b, d);
                    l.i3[2] = r3(a, c, d);
                    l.i3[3] = r3(b, c, d);
                    l.s4[0] = r4(a, b, c, e);
                    l.s4[1] = r4(a, b, d, e);
                    l.s4[2] = r4(a, c, d, e);
                    l.s4[3] = r4(b, c, d, e);
                    l.s3[0] = r3(a, b, e);
                    l.s3[1] = r3(a, c, e);
                    l.s3[2] = r3(a, d, e);
                    l.s3[3] = r3(b, c, e);
                    l.s3[4] = r3(b, d, e);
                    l.s3[5] = r3(c, d, e);
                    f(l);
                }
            }
        if (!nachA(a))
            return;
    }
}

template <class F>
void walkRuns(F&& f)
{
    walkRuns(std::forward<F>(f), [](int) { return true; });
}

constexpr Zahlenmenge kGueltig = (Zahlenmenge{1} << (kKlassenzaehlerMax + 1)) - 2;

} // namespace

void Klassenzaehler::Nullfeld::Frei::operator()(uint32_t* p) const
{
    std::free(p);
}

Klassenzaehler::Nullfeld::Nullfeld(size_t n) : p(static_cast<uint32_t*>(std::calloc(n, sizeof(uint32_t))))
{
    if (!p)
        throw std::bad_alloc();
}

Klassenzaehler::Klassenzaehler(const std::vector<Zahlenmenge>& draws)
    : draws_(static_cast<int32_t>(draws.size())), t3_(kTop3 + 1), t4_(kTop4 + 1), t5_(kTop5 + 1)
{
    const bool spread = draws.size() >= kSpreadAbZiehungen;
    ziehungen_.reserve(draws.size());
    for (const Zahlenmenge d : draws) {
        const Zahlenmenge m = d & kGueltig;
        ziehungen_.push_back(m);
        uint8_t z[5];
        int n = 0;
        for (Zahlenmenge rest = m; rest && n < 5; rest &= rest - 1)
            z[n++] = static_cast<uint8_t>(std::countr_zero(rest));
        if (n == 5) {
            if (spread) {
                ++t5_[rang5(z)];
                continue;
            }
            const Raenge r(z);
            ++t5_[r.r5];
            for (uint32_t x : r.r4)
                ++t4_[x];
            for (uint32_t x : r.r3)
                ++t3_[x];
            continue;
        }
        // fewer numbers: every subset of 3 or 4 of those it has
        for (unsigned mask = 1; mask < (1u << n); ++mask) {
            const int k = std::popcount(mask);
            if (k < 3)
                continue;
            uint8_t sub[4];
            int j = 0;
            for (int i = 0; i < n; ++i)
                if (mask & (1u << i))
                    sub[j++] = z[i];
            ++(k == 3 ? t3_ : t4_)[LexRang(sub, k)];
        }
    }
    if (spread)
        SpreadFives();
}

void Klassenzaehler::SpreadFives()
{
    uint32_t* const t3 = t3_.p.get();
    uint32_t* const t4 = t4_.p.get();
    const uint32_t* const t5 = t5_.p.get();
    walkRuns([&](const Lauf& l) {
        const uint32_t* f = t5 + l.r5;
        uint32_t sum = 0;
        for (int j = 0; j < l.len; ++j)
            sum += f[j];
        if (sum == 0)
            return;
        t4[l.i4] += sum;
        for (uint32_t i : l.i3)
            t3[i] += sum;
        for (uint32_t s : l.s4)
            for (int j = 0; j < l.len; ++j)
                t4[s + j] += f[j];
        for (uint32_t s : l.s3)
            for (int j = 0; j < l.len; ++j)
                t3[s + j] += f[j];
    });
}

namespace {

// The table's room, kept for the thread's next table: its 17 MB of fresh
// pages would cost a fault each time.
struct Vorrat {
    std::unique_ptr<char[]> platz;
    bool belegt = false;
};
thread_local Vorrat tVorrat;

} // namespace

Klassentabelle::Klassentabelle(const Klassenzaehler& z, const std::function<bool()>& weiter) : z_(z)
{
    constexpr size_t kBytes = (kTop5 + 1) * sizeof(Paar);
    if (!tVorrat.belegt) {
        if (!tVorrat.platz)
            tVorrat.platz = std::make_unique_for_overwrite<char[]>(kBytes);
        tVorrat.belegt = true;
        paare_ = reinterpret_cast<Paar*>(tVorrat.platz.get());
    } else {
        paare_ = reinterpret_cast<Paar*>(new char[kBytes]);
    }
    const uint32_t* const t3 = z.t3_.p.get();
    const uint32_t* const t4 = z.t4_.p.get();
    const uint32_t* const t5 = z.t5_.p.get();
    Paar* const paare = paare_;
    // a step after about every sixteenth of the sets, none after the last
    constexpr uint32_t kStueck = (kTop5 + 1) / 16;
    uint32_t bisSchritt = kStueck;
    auto schritt = [&](int a) {
        const uint32_t fertig = kTop5 + 1 - kBinom.v[kKlassenzaehlerMax - a][5];
        if (!weiter || fertig < bisSchritt || a == kKlassenzaehlerMax - 4)
            return true;
        bisSchritt = fertig + kStueck;
        vollstaendig_ = weiter();
        return vollstaendig_;
    };
    walkRuns([&](const Lauf& l) {
        const uint32_t c4 = t4[l.i4];
        const uint32_t c3 = t3[l.i3[0]] + t3[l.i3[1]] + t3[l.i3[2]] + t3[l.i3[3]];
        const uint32_t *a4 = t4 + l.s4[0], *b4 = t4 + l.s4[1], *c4p = t4 + l.s4[2], *d4 = t4 + l.s4[3];
        const uint32_t *a3 = t3 + l.s3[0], *b3 = t3 + l.s3[1], *c3p = t3 + l.s3[2], *d3 = t3 + l.s3[3],
                       *e3p = t3 + l.s3[4], *f3 = t3 + l.s3[5];
        const uint32_t* s5 = t5 + l.r5;
        Paar* o = paare + l.r5;
        // unsigned wrap-around: the results fit, so the differences are exact
        for (int j = 0; j < l.len; ++j) {
            const uint32_t s4 = c4 + a4[j] + b4[j] + c4p[j] + d4[j];
            const uint32_t s3 = c3 + a3[j] + b3[j] + c3p[j] + d3[j] + e3p[j] + f3[j];
            const uint32_t k4 = s4 - 5 * s5[j];
            o[j] = {static_cast<int32_t>(k4), static_cast<int32_t>(s3 - 4 * k4 - 10 * s5[j])};
        }
    }, schritt);
}

Klassentabelle::~Klassentabelle()
{
    if (reinterpret_cast<char*>(paare_) == tVorrat.platz.get())
        tVorrat.belegt = false;
    else
        delete[] reinterpret_cast<char*>(paare_);
}

bool Klassentabelle::Zaehle(const uint8_t zahlen[5], Klassen& out) const
{
    uint8_t z[5];
    if (!aufsteigend(zahlen, z))
        return false;
    const uint32_t r = rang5(z);
    out.e5 = static_cast<int32_t>(z_.t5_[r]);
    out.e4 = paare_[r].e4;
    out.e3 = paare_[r].e3;
    return true;
}

bool Klassenzaehler::Zaehle(const uint8_t zahlen[5], Klassen& out) const
{
    uint8_t z[5];
    if (!aufsteigend(zahlen, z))
        return false;
    const Raenge r(z);
    const int64_t s5 = t5_[r.r5];
    int64_t s4 = 0, s3 = 0;
    for (uint32_t x : r.r4)
        s4 += t4_[x];
    for (uint32_t x : r.r3)
        s3 += t3_[x];
    out.e5 = static_cast<int32_t>(s5);
    out.e4 = static_cast<int32_t>(s4 - 5 * s5);
    out.e3 = static_cast<int32_t>(s3 - 4 * out.e4 - 10 * s5);
    return true;
}

Klassen Klassenzaehler::ZaehleReihe(const uint8_t zahlen[5]) const
{
    Klassen k;
    if (Zaehle(zahlen, k))
        return k;
    for (const Zahlenmenge m : ziehungen_) {
        const int h = Haupttreffer(zahlen, m);
        k.e5 += h == 5;
        k.e4 += h == 4;
        k.e3 += h == 3;
    }
    return k;
}

Klassen Klassentabelle::ZaehleReihe(const uint8_t zahlen[5]) const
{
    Klassen k;
    return Zaehle(zahlen, k) ? k : z_.ZaehleReihe(zahlen);
}

Klassen Umgekehrt(const uint8_t zahlen[5], const Klassen& k)
{
    const Treffer alle = AlleKombinationen(zahlen);
    return Klassen{alle[5] - k.e5, alle[4] - k.e4, alle[3] - k.e3};
}

} // namespace modTrefferzaehlung
