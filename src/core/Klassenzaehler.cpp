#include "core/Klassenzaehler.h"

#include "core/Binom50.h"

#include <algorithm>
#include <bit>

namespace modTrefferzaehlung {

namespace {

constexpr int kMax = 50;

constexpr const Binom50& kBinom = kBinom50;

// The lexicographic rank is C(50,k) - 1 minus the colex rank of the mirrored
// set {51 - s}: part[m][z] = C(50 - z, m) for the element z that stands m
// places from the end of the subset (m = 1 for the largest).
struct Parts {
    uint32_t v[6][kMax + 1] = {};
    constexpr Parts()
    {
        for (int m = 1; m <= 5; ++m)
            for (int z = 1; z <= kMax; ++z)
                v[m][z] = kBinom.v[kMax - z][m];
    }
};
constexpr Parts kParts;

// The subsets of five positions 0..4 with 3 and 4 elements, ascending.
constexpr uint8_t kDreier[10][3] = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4},
                                    {0, 3, 4}, {1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
constexpr uint8_t kVierer[5][4] = {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}};

constexpr uint32_t kTop3 = 19599, kTop4 = 230299, kTop5 = 2118759;

inline uint32_t rang3(const uint8_t* z, const uint8_t* p)
{
    return kTop3 - kParts.v[3][z[p[0]]] - kParts.v[2][z[p[1]]] - kParts.v[1][z[p[2]]];
}
inline uint32_t rang4(const uint8_t* z, const uint8_t* p)
{
    return kTop4 - kParts.v[4][z[p[0]]] - kParts.v[3][z[p[1]]] - kParts.v[2][z[p[2]]] - kParts.v[1][z[p[3]]];
}
inline uint32_t rang5(const uint8_t* z)
{
    return kTop5 - kParts.v[5][z[0]] - kParts.v[4][z[1]] - kParts.v[3][z[2]] - kParts.v[2][z[3]] - kParts.v[1][z[4]];
}

} // namespace

uint32_t LexRang(const uint8_t* ascending, int k)
{
    uint32_t r = kBinom.v[kMax][k] - 1;
    for (int i = 0; i < k; ++i)
        r -= kParts.v[k - i][ascending[i]];
    return r;
}

Klassenzaehler::Klassenzaehler(const std::vector<Zahlenmenge>& draws)
    : draws_(static_cast<int32_t>(draws.size())), t3_(kTop3 + 1, 0), t4_(kTop4 + 1, 0), t5_(kTop5 + 1, 0)
{
    for (Zahlenmenge m : draws) {
        uint8_t z[5];
        int n = 0;
        for (Zahlenmenge rest = m & ((Zahlenmenge{1} << (kMax + 1)) - 2); rest && n < 5; rest &= rest - 1)
            z[n++] = static_cast<uint8_t>(std::countr_zero(rest));
        if (n == 5) {
            ++t5_[rang5(z)];
            for (const auto& p : kVierer)
                ++t4_[rang4(z, p)];
            for (const auto& p : kDreier)
                ++t3_[rang3(z, p)];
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
}

bool Klassenzaehler::Zaehle(const uint8_t zahlen[5], Klassen& out) const
{
    uint8_t z[5];
    std::copy(zahlen, zahlen + 5, z);
    std::sort(z, z + 5);
    for (int i = 0; i < 5; ++i)
        if (z[i] < 1 || z[i] > kMax || (i > 0 && z[i] == z[i - 1]))
            return false;
    const int64_t s5 = t5_[rang5(z)];
    int64_t s4 = 0, s3 = 0;
    for (const auto& p : kVierer)
        s4 += t4_[rang4(z, p)];
    for (const auto& p : kDreier)
        s3 += t3_[rang3(z, p)];
    out.e5 = static_cast<int32_t>(s5);
    out.e4 = static_cast<int32_t>(s4 - 5 * s5);
    out.e3 = static_cast<int32_t>(s3 - 4 * out.e4 - 10 * s5);
    return true;
}

} // namespace modTrefferzaehlung
