#include "core/TipListInvert.h"
#include "platform/FileAt.h"

#include "core/Basefile.h"
#include "core/Binom50.h"
#include "core/TipListStream.h"
#include "core/modGetID.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

namespace TipListInvert {

std::string InvertedPath(const std::string& list)
{
    return platform::ReplaceExtension(list, ".tmp");
}

bool Ratsam(int64_t rows)
{
    return rows > kRatsamAb && rows < Basefile::kZeilen;
}

namespace {

// Rows still to come after a combination, by position and number: C(50 - v,
// 5 - i). A sorted row's IdNr is all combinations minus the sum over its
// positions, which costs five look-ups and no running offset.
constexpr auto kAfter = [] {
    std::array<std::array<int32_t, 51>, 5> t{};
    for (int i = 0; i < 5; ++i)
        for (int v = 0; v <= 50; ++v)
            t[i][v] = static_cast<int32_t>(kBinom50.v[50 - v][5 - i]);
    return t;
}();

// IdNr of a row's numbers in any order; 0 unless five distinct 1..50.
inline int32_t idOf(const uint8_t* zahlen)
{
    const unsigned a = zahlen[0], b = zahlen[1], c = zahlen[2], d = zahlen[3], e = zahlen[4];
    if ((a >= 1) & (a < b) & (b < c) & (c < d) & (d < e) & (e <= 50)) [[likely]]
        return Basefile::kZeilen - (kAfter[0][a] + kAfter[1][b] + kAfter[2][c] + kAfter[3][d] + kAfter[4][e]);
    uint8_t z[5];
    std::memcpy(z, zahlen, 5);
    std::sort(z, z + 5);
    return modGetID::IdNr5(z);
}

// Marks the rows' combinations; the number of rows marked before the first
// that is none (n when all are).
int64_t markRows(const TippSatz* rows, int64_t n, uint64_t* bits)
{
    for (int64_t k = 0; k < n; ++k) {
        const int32_t id = idOf(rows[k].Zahlen);
        if (id == 0) [[unlikely]]
            return k;
        bits[static_cast<uint32_t>(id) >> 6] |= uint64_t{1} << (id & 63);
    }
    return n;
}

bool sameFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    if (platform::SameFileAt(a, b))
        return true;
    std::error_code ec;
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// The combinations of 5 of 50 in ascending IdNr order, resumable at any
// point: the inner loop runs the last number, so the bits it tests lie
// side by side.
struct Walk {
    uint8_t z[5] = {1, 2, 3, 4, 5};
    int32_t id = 1;  // of z; past kZeilen when done

    // Writes the combinations not in `present` into buf as rows (IdNr and
    // numbers only: the other fields are left as they are) until cap rows;
    // a slot of buf after them may hold a discarded row.
    int64_t Fill(const uint64_t* present, TippSatz* buf, int64_t cap)
    {
        int64_t n = 0;
        while (n < cap && id <= Basefile::kZeilen) {
            unsigned e = z[4];
            for (; e <= 50 && n < cap; ++e, ++id) {
                // written always, kept only when not in the list: no branch
                // to mispredict on the list's random bits
                TippSatz& t = buf[n];
                t.IdNr = id;
                std::memcpy(t.Zahlen, z, 4);
                t.Zahlen[4] = static_cast<uint8_t>(e);
                n += ~present[static_cast<uint32_t>(id) >> 6] >> (id & 63) & 1;
            }
            if (e <= 50) {  // buffer full inside the run: go on from e
                z[4] = static_cast<uint8_t>(e);
                break;
            }
            int i = 3;
            while (i >= 0 && z[i] == 46 + i)
                --i;
            if (i < 0)
                break;  // that was the last one; id is past kZeilen now
            ++z[i];
            for (int k = i + 1; k < 5; ++k)
                z[k] = static_cast<uint8_t>(z[k - 1] + 1);
        }
        return n;
    }
};

} // namespace

bool HatWiederholung(const std::string& list)
{
    std::vector<uint64_t> present(static_cast<size_t>(Basefile::kZeilen / 64 + 2), 0);
    uint64_t* const bits = present.data();
    bool repeat = false;
    TipListStream::ReadBlocks(list, [&](const TippSatz* block, int64_t n, int64_t) {
        for (int64_t k = 0; k < n; ++k) {
            const int32_t id = idOf(block[k].Zahlen);
            if (id == 0) [[unlikely]]
                continue;
            uint64_t& w = bits[static_cast<uint32_t>(id) >> 6];
            const uint64_t bit = uint64_t{1} << (id & 63);
            if (w & bit) {
                repeat = true;
                return false;
            }
            w |= bit;
        }
        return true;
    });
    return repeat;
}

bool Anbieten(const std::string& list, int64_t rows)
{
    return Ratsam(rows) && !HatWiederholung(list);
}

Result InvertTipList(const std::string& list, const std::string& out,
                     const RunProgress& progress)
{
    Result res;
    if (out.empty() || sameFile(list, out)) {
        res.error = "Die invertierte Liste darf nicht die Tippliste selbst sein: " + list;
        return res;
    }
    const TipListStream::ListRows count = TipListStream::CountRows(list);
    const int64_t rows = count.rows;
    if (rows < 0) {
        res.error = TipListStream::Unreadable("Die Tippliste", list, count.err);
        return res;
    }
    std::vector<uint64_t> present(static_cast<size_t>(Basefile::kZeilen / 64 + 2), 0);
    uint64_t* const bits = present.data();
    const int64_t step = rows / 14;
    int64_t tick = progress && step > 0 ? step : rows + 1;  // next row to report
    int64_t bad = 0;
    bool stopped = false;
    std::string why;
    const bool read = TipListStream::ReadBlocks(
        list,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            for (int64_t k = 0; k < n;) {
                if (first + k == tick) [[unlikely]] {
                    if (!progress(tick, rows)) {
                        stopped = true;
                        return false;
                    }
                    tick += step;
                }
                const int64_t end = std::min(n, tick - first);
                const int64_t ok = markRows(block + k, end - k, bits);
                if (ok < end - k) {
                    bad = first + k + ok;
                    return false;
                }
                k = end;
            }
            return true;
        },
        &why);
    if (!read || stopped || bad) {
        res.error = !read    ? TipListStream::Unreadable("Die Tippliste", list, 0, why)
                    : stopped ? std::string("abgebrochen")
                              : "Die Reihe " + std::to_string(bad) + " der Tippliste " + list +
                                    " besteht nicht aus fünf verschiedenen Zahlen von 1 bis 50.";
        return res;
    }
    for (uint64_t w : present)
        res.distinct += __builtin_popcountll(w);

    Walk walk;
    const std::string work = platform::WorkFile::PathFor(out);
    // the buffer's other fields stay as WriteRows hands them over: zero
    const int64_t written = TipListStream::WriteRows(
        work, [&](TippSatz* buf, int64_t cap) { return walk.Fill(bits, buf, cap); }, &why);
    if (written < 0) {
        res.error = "Die invertierte Liste kann nicht geschrieben werden: " + why;
        return res;
    }
    if (!TipListStream::ReplaceByRename(work, out, &why)) {
        platform::DiscardWorkFile(work);
        res.error = "Die invertierte Liste kann nicht geschrieben werden: " + why;
        return res;
    }
    res.rows = written;
    return res;
}

} // namespace TipListInvert
