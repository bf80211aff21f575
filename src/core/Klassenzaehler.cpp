#include "core/Klassenzaehler.h"

#include "core/Binom50.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>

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

} // namespace

uint32_t LexRang(const uint8_t* ascending, int k)
{
    uint32_t r = kBinom.v[kMax][k] - 1;
    for (int i = 0; i < k; ++i)
        r -= kParts.v[k - i][ascending[i]];
    return r;
}

namespace {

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
    return z[0] >= 1 && z[4] <= kMax;
}

// Below this many draws one thread fills the counters.
constexpr size_t kParallelDraws = 200000;

} // namespace

Klassenzaehler::Klassenzaehler(const std::vector<Zahlenmenge>& draws)
    : draws_(static_cast<int32_t>(draws.size())), t3_(kTop3 + 1, 0), t4_(kTop4 + 1, 0), t5_(kTop5 + 1, 0)
{
    // Each part of the draws fills its own 3- and 4-subset counters, which
    // are added up at the end; the 5-subset counter of a draw is shared
    // (repeated draws may fall into different parts) and counted atomically.
    auto fill = [&](size_t from, size_t to, std::vector<uint32_t>& t3, std::vector<uint32_t>& t4, bool shared) {
        for (size_t d = from; d < to; ++d) {
            const Zahlenmenge m = draws[d] & ((Zahlenmenge{1} << (kMax + 1)) - 2);
            uint8_t z[5];
            int n = 0;
            for (Zahlenmenge rest = m; rest && n < 5; rest &= rest - 1)
                z[n++] = static_cast<uint8_t>(std::countr_zero(rest));
            if (n == 5) {
                const Raenge r(z);
                if (shared)
                    std::atomic_ref<uint32_t>(t5_[r.r5]).fetch_add(1, std::memory_order_relaxed);
                else
                    ++t5_[r.r5];
                for (uint32_t x : r.r4)
                    ++t4[x];
                for (uint32_t x : r.r3)
                    ++t3[x];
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
                ++(k == 3 ? t3 : t4)[LexRang(sub, k)];
            }
        }
    };
    const size_t n = draws.size();
    const size_t threads = n < kParallelDraws ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    if (threads == 1) {
        fill(0, n, t3_, t4_, false);
        return;
    }
    std::vector<std::vector<uint32_t>> t3(threads - 1), t4(threads - 1);
    std::vector<std::thread> pool;
    for (size_t k = 1; k < threads; ++k) {
        t3[k - 1].assign(t3_.size(), 0);
        t4[k - 1].assign(t4_.size(), 0);
        pool.emplace_back(fill, n * k / threads, n * (k + 1) / threads, std::ref(t3[k - 1]), std::ref(t4[k - 1]), true);
    }
    fill(0, n / threads, t3_, t4_, true);
    for (auto& th : pool)
        th.join();
    for (size_t k = 0; k + 1 < threads; ++k) {
        for (size_t i = 0; i < t3_.size(); ++i)
            t3_[i] += t3[k][i];
        for (size_t i = 0; i < t4_.size(); ++i)
            t4_[i] += t4[k][i];
    }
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

} // namespace modTrefferzaehlung
