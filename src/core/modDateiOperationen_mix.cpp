#include "platform/HugeArray.h"
#include "core/MadeFiles.h"
#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/StatusHook.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace modDateiOperationen {

namespace {

// The draws of the mixing loop, millions a pass: a small xoshiro256**
// generator, seeded from the program's generator.
class Draws {
public:
    Draws()
    {
        for (uint64_t& w : s_)
            w = static_cast<uint64_t>(vb::Rnd() * 9007199254740992.0) * 0x9E3779B97F4A7C15ull;
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0)
            s_[0] = 1;
    }
    // uniform in 0 .. n-1
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>((static_cast<unsigned __int128>(Next()) * n) >> 64); }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next()
    {
        const uint64_t r = Rotl(s_[1] * 5, 7) * 9, t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return r;
    }
    uint64_t s_[4];
};

// One pass: `perm` (place -> row of the list as read) comes back in its new
// order. Only indexes move here, in a bit set and an index array that stay
// in the cache; the rows are gathered once, when the pass is written.
void mixOnce(HugeArray<uint32_t>& perm, bool identity, HugeArray<uint32_t>& order, std::vector<uint64_t>& taken)
{
    const int64_t n = static_cast<int64_t>(perm.size());
    taken.assign(static_cast<size_t>(n + 63) / 64, 0);
    order.Resize(perm.size());
    Draws draws;
    int64_t written = 0;
    do {
        const uint32_t k = draws.Below(static_cast<uint32_t>(n));
        uint64_t& word = taken[k >> 6];
        const uint64_t bit = uint64_t{1} << (k & 63);
        if (!(word & bit)) {
            word |= bit;
            order[static_cast<size_t>(written++)] = k;
        }
    } while (static_cast<int64_t>(static_cast<double>(written) * 1.1) < n);
    for (int64_t k = 0; k < n; ++k)
        if (!(taken[static_cast<size_t>(k) >> 6] & (uint64_t{1} << (k & 63))))
            order[static_cast<size_t>(written++)] = static_cast<uint32_t>(k);
    // places drawn to rows of the list: a gather without branches, so the
    // cache misses overlap (after the first pass only)
    if (!identity)
        for (size_t j = 0; j < order.size(); ++j)
            order[j] = perm[order[j]];
    perm.Swap(order);
}

} // namespace

int32_t MixTippliste(const std::string& path, int32_t passes, int& err, std::string& why)
{
    err = 0;
    why.clear();
    // the error of the step that failed, taken before anything else runs
    auto noted = [&err](bool ok) {
        if (!ok && err == 0)
            err = errno;
        return ok;
    };
    StatusHook::Hourglass sanduhr;
    const auto sides = TipListSides::Of(path);
    // another name where anything not the program's lies at the side name
    const std::string mixPath = platform::FreeWorkName(sides.mix);
    StatusHook::ShowPanelText(4, "Tippliste wird " + std::to_string(passes) + " mal gemischt, bitte warten...");
    const std::string refusal = passes < 1 || sides.ok() ? "" : sides.error;
    if (!refusal.empty()) {
        why = refusal;
        StatusHook::ShowPanelText(4, "Fehler im Mischdurchgang 1");
        return 0;
    }
    HugeArray<TippSatz> rows;
    HugeArray<uint32_t> perm, order;
    std::vector<uint64_t> taken;
    int32_t done = 0;
    for (int32_t i = 1; i <= passes; ++i) {
        MadeFiles::RemoveOwn(mixPath);
        if (i > 1)
            StatusHook::ShowPanelText(4, "Mischdurchgang " + std::to_string(i) + "/" + std::to_string(passes) +
                                             " läuft, bitte warten...");
        bool ok = true;
        if (i == 1) {
            try {
                rows.Resize(static_cast<size_t>(std::max<int64_t>(TipListStream::CountRows(path).rows, 0)));
            } catch (const std::bad_alloc&) {
                ok = false;
                err = ENOMEM;
            }
            errno = 0;
            // the rows as far as both the measure and the read reach
            int64_t got = 0;
            ok = ok && TipListStream::ReadBlocks(path, [&](const TippSatz* r, int64_t n, int64_t first) {
                     const int64_t fits = std::min<int64_t>(n, static_cast<int64_t>(rows.size()) - (first - 1));
                     if (fits > 0)
                         std::memcpy(rows.data() + (first - 1), r, static_cast<size_t>(fits) * sizeof(TippSatz));
                     got = first - 1 + std::max<int64_t>(fits, 0);
                     return true;
                 });
            noted(ok);
            rows.Resize(ok ? static_cast<size_t>(got) : 0);
            perm.Resize(rows.size());
            for (size_t k = 0; k < perm.size(); ++k)
                perm[k] = static_cast<uint32_t>(k);
        }
        ok = ok && rows.size() > 0;
        if (ok) {
            mixOnce(perm, i == 1, order, taken);
            size_t at = 0;
            errno = 0;
            ok = TipListStream::WriteRows(mixPath, [&](TippSatz* buf, int64_t cap) {
                     const size_t n = std::min(static_cast<size_t>(cap), perm.size() - at);
                     for (size_t j = 0; j < n; ++j) {
                         // the rows lie scattered: ask for them a little ahead
                         if (at + j + 16 < perm.size())
                             __builtin_prefetch(&rows[perm[at + j + 16]]);
                         buf[j] = rows[perm[at + j]];
                         std::memcpy(buf[j].ScheinNr, "0      ", 7);
                     }
                     at += n;
                     return static_cast<int64_t>(n);
                 }) == static_cast<int64_t>(rows.size());
            ok = noted(ok) && noted(TipListStream::ReplaceByRename(mixPath, path));
        }
        if (!ok) {
            StatusHook::ShowPanelText(4, "Fehler im Mischdurchgang " + std::to_string(i));
            return done;
        }
        ++done;
        StatusHook::ShowPanelText(4, "");
    }
    return done;
}

} // namespace modDateiOperationen
