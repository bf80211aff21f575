#include "core/Trefferklassen.h"

#include "core/Binom50.h"

#include <algorithm>
#include <bit>

namespace modTrefferzaehlung {

namespace {

constexpr int kMax = 50;

bool euroGueltig(int e)
{
    return e >= 1 && e <= kMaxEuro;
}

// ascending numbers of a draw
int zahlenVon(Zahlenmenge m, uint8_t z[5])
{
    int n = 0;
    for (Zahlenmenge rest = m & ((Zahlenmenge{1} << (kMax + 1)) - 2); rest && n < 5; rest &= rest - 1)
        z[n++] = static_cast<uint8_t>(std::countr_zero(rest));
    return n;
}

} // namespace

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
        small_[static_cast<size_t>(k)].assign(static_cast<size_t>(kBinom50.v[kMax][k]) * kGruppen, 0);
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
                list_[static_cast<size_t>(k)].resize(sum);
            }
        }
        std::array<std::vector<uint32_t>, 6> fill;
        if (pass == 1)
            for (int k = 4; k <= 5; ++k)
                fill[static_cast<size_t>(k)] = offset_[static_cast<size_t>(k)];
        for (size_t d = 0; d < draws_.size(); ++d) {
            uint8_t z[5];
            const int n = zahlenVon(draws_[d].haupt, z);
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
            JedeTeilmenge(z, n, [&](int k, uint32_t r) {
                if (k <= 3) {
                    if (pass == 0)
                        for (int i = 0; i < g; ++i)
                            ++small_[static_cast<size_t>(k)][static_cast<size_t>(r) * kGruppen +
                                                             static_cast<size_t>(gruppen[i])];
                } else if (pass == 0) {
                    ++offset_[static_cast<size_t>(k)][r];
                } else {
                    list_[static_cast<size_t>(k)][fill[static_cast<size_t>(k)][r]++] = static_cast<uint32_t>(d);
                }
            });
        }
    }
}

int Trefferklassen::Code(const uint8_t haupt[5], const uint8_t euro[2], const EuroZiehung& d, int minHaupt)
{
    int h = 0;
    for (int i = 0; i < 5; ++i)
        if (haupt[i] >= 1 && haupt[i] <= kMax && (d.haupt >> haupt[i] & 1))
            ++h;
    if (h < minHaupt)
        return -1;
    for (int i = 0; i < 2; ++i)
        if (euroGueltig(euro[i]) && (d.euro >> euro[i] & 1))
            h += 10;
    return h;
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
    uint8_t a[5];
    std::copy(haupt, haupt + 5, a);
    std::sort(a, a + 5);
    for (int i = 0; i < 5; ++i)
        if (a[i] < 1 || a[i] > kMax || (i > 0 && a[i] == a[i - 1])) {
            ZaehleDirekt(haupt, euro, minHaupt, hist);
            return;
        }
    const int e1 = euro[0], e2 = euro[1];
    // groups: all, first Euro number, second, both; a Euro number that cannot
    // hit leaves its group empty (-1)
    const int grp[4] = {0, euroGueltig(e1) ? e1 : -1, euroGueltig(e2) ? e2 : -1,
                        euroGueltig(e1) && euroGueltig(e2) ? Gruppe(e1, e2) : -1};
    int64_t s[4][6] = {};
    for (int q = 0; q < 4; ++q)
        if (grp[q] >= 0)
            s[q][0] = groupSize_[static_cast<size_t>(grp[q])];

    uint8_t size[32];
    uint32_t rank[32];
    RowSubsets(a, size, rank);
    for (unsigned m = 1; m < 32; ++m) {
        const int k = size[m];
        const uint32_t r = rank[m];
        if (k <= 3) {
            const uint32_t* cell = &small_[static_cast<size_t>(k)][static_cast<size_t>(r) * kGruppen];
            for (int q = 0; q < 4; ++q)
                if (grp[q] >= 0)
                    s[q][k] += cell[grp[q]];
            continue;
        }
        const auto& off = offset_[static_cast<size_t>(k)];
        const uint32_t from = off[r], to = off[r + 1];
        s[0][k] += to - from;
        for (uint32_t i = from; i < to; ++i) {
            const uint16_t e = draws_[list_[static_cast<size_t>(k)][i]].euro;
            const bool h1 = euroGueltig(e1) && (e >> e1 & 1), h2 = euroGueltig(e2) && (e >> e2 & 1);
            s[1][k] += h1;
            s[2][k] += h2;
            s[3][k] += h1 && h2;
        }
    }
    Treffer t[4];
    for (int q = 0; q < 4; ++q)
        t[q] = Exakt(s[q]);
    // draws with both numbers hit twice; equal numbers hit (or miss) together
    for (int h = std::max(minHaupt, 0); h <= 5; ++h) {
        const int64_t all = t[0][h], one = t[1][h], two = t[2][h], both = t[3][h];
        hist[static_cast<size_t>(h + 20)] += both;
        hist[static_cast<size_t>(h + 10)] += one + two - 2 * both;
        hist[static_cast<size_t>(h)] += all - one - two + both;
    }
}

} // namespace modTrefferzaehlung
