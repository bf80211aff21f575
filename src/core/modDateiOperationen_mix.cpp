#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/StatusHook.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"

#include <unistd.h>
#include <vector>

namespace modDateiOperationen {

namespace {

// One pass in memory: `rows` comes back in its new order.
void mixOnce(std::vector<TippSatz>& rows, std::vector<TippSatz>& out, std::vector<uint8_t>& taken)
{
    const int64_t n = static_cast<int64_t>(rows.size());
    taken.assign(rows.size(), 0);
    out.clear();
    out.reserve(rows.size());
    int64_t written = 0;
    do {
        const auto k = static_cast<int64_t>(vb::Rnd() * static_cast<double>(n));
        if (!taken[static_cast<size_t>(k)]) {
            taken[static_cast<size_t>(k)] = 1;
            out.push_back(rows[static_cast<size_t>(k)]);
            ++written;
        }
    } while (static_cast<int64_t>(static_cast<double>(written) * 1.1) < n);
    for (int64_t k = 0; k < n; ++k)
        if (!taken[static_cast<size_t>(k)])
            out.push_back(rows[static_cast<size_t>(k)]);
    for (auto& r : out)
        r.SetScheinNr("0");
    rows.swap(out);
}

} // namespace

int32_t MixTippliste(const std::string& path, int32_t passes)
{
    StatusHook::ShowHourglass(true);
    const auto sides = TipListSides::Of(path);
    const std::string& mixPath = sides.mix;
    StatusHook::ShowPanelText(4, "Tippliste wird " + std::to_string(passes) + " mal gemischt, bitte warten...");
    std::vector<TippSatz> rows, out;
    std::vector<uint8_t> taken;
    int32_t done = 0;
    for (int32_t i = 1; i <= passes; ++i) {
        if (sides.ok())
            ::unlink(mixPath.c_str());
        if (i > 1)
            StatusHook::ShowPanelText(4, "Mischdurchgang " + std::to_string(i) + "/" + std::to_string(passes) +
                                             " läuft, bitte warten...");
        bool ok = sides.ok();
        if (ok && i == 1) {
            ok = TipListStream::ReadBlocks(path, [&](const TippSatz* r, int64_t n, int64_t) {
                rows.insert(rows.end(), r, r + n);
                return true;
            });
        }
        ok = ok && !rows.empty();
        if (ok) {
            mixOnce(rows, out, taken);
            size_t at = 0;
            ok = TipListStream::WriteRows(mixPath, [&](TippSatz* buf, int64_t cap) {
                     const size_t n = std::min(static_cast<size_t>(cap), rows.size() - at);
                     std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(at), n, buf);
                     at += n;
                     return static_cast<int64_t>(n);
                 }) == static_cast<int64_t>(rows.size());
            ok = ok && TipListStream::ReplaceByRename(mixPath, path);
        }
        if (!ok) {
            StatusHook::ShowPanelText(4, "Fehler im Mischdurchgang " + std::to_string(i));
            StatusHook::ShowHourglass(false);
            return done;
        }
        ++done;
        StatusHook::ShowPanelText(4, "");
    }
    StatusHook::ShowHourglass(false);
    return done;
}

} // namespace modDateiOperationen
