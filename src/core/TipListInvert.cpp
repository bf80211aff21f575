#include "core/TipListInvert.h"

#include "core/Basefile.h"
#include "core/TipListStream.h"
#include "core/modGetID.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <algorithm>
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

// IdNr of a row's numbers in any order; 0 unless five distinct 1..50.
int32_t idOf(const uint8_t* zahlen)
{
    const int32_t id = modGetID::IdNr5(zahlen);
    if (id != 0)
        return id;
    uint8_t z[5];
    std::memcpy(z, zahlen, 5);
    std::sort(z, z + 5);
    return modGetID::IdNr5(z);
}

bool sameFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// The combinations of 5 of 50 in ascending IdNr order, one step at a time.
struct Walk {
    uint8_t z[5] = {1, 2, 3, 4, 5};
    int32_t id = 1;
    void Next()
    {
        ++id;
        int i = 4;
        while (i >= 0 && z[i] == 46 + i)
            --i;
        if (i < 0)
            return;  // past the last one: id says so
        ++z[i];
        for (int k = i + 1; k < 5; ++k)
            z[k] = static_cast<uint8_t>(z[k - 1] + 1);
    }
};

} // namespace

Result InvertTipList(const std::string& list, const std::string& out,
                     const std::function<bool(int64_t, int64_t)>& progress)
{
    Result res;
    if (out.empty() || sameFile(list, out)) {
        res.error = "Die invertierte Liste darf nicht die Tippliste selbst sein: " + list;
        return res;
    }
    const int64_t rows = TipListStream::RowCount(list);
    if (rows < 0) {
        res.error = "Die Tippliste " + list + " kann nicht gelesen werden.";
        return res;
    }
    constexpr int32_t kAll = Basefile::kZeilen;
    std::vector<uint64_t> present(static_cast<size_t>(kAll / 64 + 2), 0);
    const int64_t step = rows / 14;
    int64_t bad = 0;
    bool stopped = false;
    std::string why;
    const bool read = TipListStream::ReadBlocks(
        list,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            for (int64_t k = 0; k < n; ++k) {
                const int64_t r = first + k;
                if (progress && step > 0 && r % step == 0 && !progress(r, rows)) {
                    stopped = true;
                    return false;
                }
                const int32_t id = idOf(block[k].Zahlen);
                if (id == 0) {
                    bad = r;
                    return false;
                }
                present[static_cast<size_t>(id) >> 6] |= uint64_t{1} << (id & 63);
            }
            return true;
        },
        &why);
    if (!read || stopped || bad) {
        res.error = !read    ? "Die Tippliste kann nicht gelesen werden: " + why
                    : stopped ? std::string("abgebrochen")
                              : "Die Reihe " + std::to_string(bad) + " der Tippliste " + list +
                                    " besteht nicht aus fünf verschiedenen Zahlen von 1 bis 50.";
        return res;
    }
    for (uint64_t w : present)
        res.distinct += __builtin_popcountll(w);

    Walk walk;
    const std::string work = platform::WorkFile::PathFor(out);
    const int64_t written = TipListStream::WriteRows(
        work,
        [&](TippSatz* buf, int64_t cap) {
            int64_t n = 0;
            for (; walk.id <= kAll && n < cap; walk.Next()) {
                const int32_t id = walk.id;
                if (present[static_cast<size_t>(id) >> 6] >> (id & 63) & 1)
                    continue;
                TippSatz& t = buf[n++];
                std::memset(&t, 0, sizeof t);
                t.IdNr = id;
                std::memcpy(t.Zahlen, walk.z, 5);
            }
            return n;
        },
        &why);
    if (written < 0) {
        res.error = "Die invertierte Liste kann nicht geschrieben werden: " + why;
        return res;
    }
    if (!TipListStream::ReplaceByRename(work, out, &why)) {
        std::error_code ec;
        std::filesystem::remove(work, ec);
        res.error = "Die invertierte Liste kann nicht geschrieben werden: " + why;
        return res;
    }
    res.rows = written;
    return res;
}

} // namespace TipListInvert
