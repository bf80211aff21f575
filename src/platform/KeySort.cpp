#include "platform/KeySort.h"

#include "platform/Processors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace keysort {

// The bits of a key as an unsigned number in the order of its value:
// negative numbers flipped whole, the others with the sign bit set. -0 ties
// with 0 as the values compare equal; no number (NaN) counts as -infinity.
uint64_t OrderedBits(double v)
{
    if (v == 0 || std::isnan(v))
        v = v == 0 ? 0.0 : -std::numeric_limits<double>::infinity();
    const auto b = std::bit_cast<uint64_t>(v);
    return b >> 63 ? ~b : b | (uint64_t{1} << 63);
}

// A stable sort of the pairs by their keys: one pass per byte of the key
// (a byte all keys share is passed over), each part of the rows counted and
// moved on a processor of its own into the place its counts give.
void RadixSort(HugeArray<SortPair>& a, HugeArray<SortPair>& spare)
{
    using Counts = std::array<std::array<size_t, 256>, 8>;
    const size_t n = a.size();
    constexpr size_t kPartRows = 1 << 16;
    const auto parts =
        static_cast<unsigned>(std::min<size_t>(platform::UsableProcessors(), std::max<size_t>(1, n / kPartRows)));
    std::vector<size_t> bound(parts + 1);
    for (unsigned p = 0; p <= parts; ++p)
        bound[p] = n * p / parts;
    std::vector<Counts> counts(parts);
    platform::OnThreads(parts, [&](unsigned p) {
        Counts& c = counts[p];
        for (auto& byte : c)
            byte.fill(0);
        for (size_t i = bound[p]; i < bound[p + 1]; ++i)
            for (unsigned b = 0; b < 8; ++b)
                ++c[b][(a[i].key >> (8 * b)) & 0xff];
    });
    spare.Resize(n);
    bool counted = true;  // the counts are those of the pairs' present order
    for (unsigned b = 0; b < 8; ++b) {
        const unsigned shift = 8 * b;
        bool shared = false;
        for (unsigned k = 0; k < 256 && !shared; ++k) {
            size_t total = 0;
            for (unsigned p = 0; p < parts; ++p)
                total += counts[p][b][k];
            shared = total == n;
        }
        if (shared)
            continue;
        if (!counted)
            platform::OnThreads(parts, [&](unsigned p) {
                auto& c = counts[p][b];
                c.fill(0);
                for (size_t i = bound[p]; i < bound[p + 1]; ++i)
                    ++c[(a[i].key >> shift) & 0xff];
            });
        counted = false;
        // each part's first place per byte value: smaller values first, then
        // the parts in order, so equal bytes keep their order
        std::vector<std::array<size_t, 256>> next(parts);
        size_t at = 0;
        for (unsigned k = 0; k < 256; ++k)
            for (unsigned p = 0; p < parts; ++p) {
                next[p][k] = at;
                at += counts[p][b][k];
            }
        platform::OnThreads(parts, [&](unsigned p) {
            auto& to = next[p];
            for (size_t i = bound[p]; i < bound[p + 1]; ++i)
                spare[to[(a[i].key >> shift) & 0xff]++] = a[i];
        });
        a.Swap(spare);
    }
}

} // namespace keysort
