#include "tiplist/modTippExtraktion.h"

#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace modTippExtraktion {

namespace {

std::string blanks(int64_t n)
{
    return std::string(static_cast<size_t>(std::max<int64_t>(0, n)), ' ');
}

int64_t chars(const std::string& s)
{
    return static_cast<int64_t>(vb::CharCount(s));
}

// Counters of the weights, kept in several sets so that runs of rows of one
// weight do not wait on one counter.
using Gewichte = uint32_t[8][64];

// Rows from..end-1 weighed and counted; the kept ones are copied to `out`
// behind the k copied before. Four rows a step, each counted in its own set;
// kept rows are rare, so one test covers the four. Its own function, so that
// the stores into the kept rows cannot be taken to change the tables.
int64_t KeepRows(const TippSatz* __restrict rows, int64_t from, int64_t end, TippSatz* __restrict out, int64_t k,
                 const uint8_t* __restrict weight, const uint8_t* __restrict keeps, Gewichte& __restrict matches)
{
    auto weigh = [&](const TippSatz& t) {
        const uint8_t* z = t.Zahlen;
        return static_cast<unsigned>(weight[z[0]] + weight[z[1]] + weight[z[2]] + weight[z[3]] + weight[z[4]]);
    };
    int64_t i = from;
    for (; i + 4 <= end; i += 4) {
        const unsigned w0 = weigh(rows[i]), w1 = weigh(rows[i + 1]), w2 = weigh(rows[i + 2]), w3 = weigh(rows[i + 3]);
        ++matches[0][w0];
        ++matches[1][w1];
        ++matches[2][w2];
        ++matches[3][w3];
        if (keeps[w0] | keeps[w1] | keeps[w2] | keeps[w3])
            for (const unsigned j : {0u, 1u, 2u, 3u})
                if (keeps[weigh(rows[i + j])])
                    std::memcpy(static_cast<void*>(out + k++), rows + i + j, sizeof(TippSatz));
    }
    for (; i < end; ++i) {
        const unsigned w = weigh(rows[i]);
        ++matches[4][w];
        if (keeps[w])
            std::memcpy(static_cast<void*>(out + k++), rows + i, sizeof(TippSatz));
    }
    return k;
}

} // namespace

int CountEntries(const std::string& zahlen)
{
    int n = 0;
    for (std::string_view part : vb::Split(vb::Trim(zahlen), ' '))
        if (!vb::Trim(part).empty())
            ++n;
    return n;
}

Result Extract(const std::string& basePath, const std::string& listPath, const std::string& systemzahlen,
               const std::string& bankzahlen, Mode mode, const std::function<void(int64_t, int64_t)>& progress)
{
    Result res;
    std::array<uint8_t, 256> weight{};
    auto give = [&](const std::string& text, uint8_t w) {
        for (std::string_view part : vb::Split(vb::Trim(text), ' ')) {
            const int v = vb::ValLong(part);
            if (!vb::Trim(part).empty() && v >= 0 && v <= 50)
                weight[static_cast<size_t>(v)] = w;
        }
    };
    give(systemzahlen, 1);
    give(bankzahlen, 10);
    const int nb = CountEntries(bankzahlen);
    auto keep = [&](int w) {
        switch (mode) {
        case Mode::SystemOnly: return w == 5;
        case Mode::Komplett: return nb <= 4 && w == 5 + 9 * nb;
        case Mode::Teilweise: return w == 14 || w == 23 || w == 32 || w == 41;
        }
        return false;
    };

    const int64_t n = TipListStream::RowCount(basePath);
    const int64_t step = std::max<int64_t>(n, 0) / 10 + 1;
    const auto sides = TipListSides::Of(listPath);
    if (!sides.ok()) {
        res.error = sides.error;
        return res;
    }
    const std::string& work = sides.tmp;
    std::array<uint8_t, 64> keeps{};
    for (int w = 0; w < 52; ++w)
        keeps[static_cast<size_t>(w)] = keep(w) ? 1 : 0;
    // 32-bit counters, added up after every block
    Gewichte blockMatches = {};
    std::array<int64_t, 52> matches{};
    // the next row after which progress is told (every step rows and the last)
    int64_t next = progress && n > 0 ? std::min(step, n) : -1;
    platform::WorkFile out(listPath, work);
    // the rows kept, written once a block might no longer fit behind them
    std::vector<TippSatz> kept(2 * static_cast<size_t>(TipListStream::kBlockRows));
    int64_t k = 0;
    const bool read = out.Ok() && TipListStream::ReadBlocks(
        basePath,
        [&](const TippSatz* rows, int64_t cnt, int64_t first) {
            if (k + cnt > static_cast<int64_t>(kept.size())) {
                if (!out.Write(kept.data(), static_cast<size_t>(k) * sizeof(TippSatz)))
                    return false;
                k = 0;
            }
            const int64_t vorher = k;
            for (int64_t i = 0; i < cnt;) {
                // up to the next row whose progress is told
                const int64_t end = next >= first && next - first < cnt ? next - first + 1 : cnt;
                k = KeepRows(rows, i, end, kept.data(), k, weight.data(), keeps.data(), blockMatches);
                i = end;
                if (first + end - 1 == next) {
                    progress(res.kept + k - vorher, next);
                    next = next == n ? -1 : std::min((next / step + 1) * step, n);
                }
            }
            res.kept += k - vorher;
            for (auto& set : blockMatches) {
                for (size_t w = 0; w < matches.size(); ++w)
                    matches[w] += set[w];
                std::fill(std::begin(set), std::end(set), 0u);
            }
            return true;
        },
        &res.error);
    res.matches = matches;
    if (!read || !out.Write(kept.data(), static_cast<size_t>(k) * sizeof(TippSatz))) {
        if (res.error.empty())
            res.error = out.Error();
        return res;
    }
    res.rows = std::max<int64_t>(n, 0);
    // nothing kept: the work file goes with `out`, the list stays
    res.ok = res.kept == 0 || out.Commit();
    if (!res.ok)
        res.error = out.Error();
    return res;
}

std::string MatchReport(const Result& r, int k)
{
    size_t wmax = 0;
    for (int w = 0; w <= 41; ++w)
        wmax = std::max(wmax, std::to_string(r.matches[static_cast<size_t>(w)]).size());
    std::string s = "Im Basistipp ist keine Tippreihe, welche 5 der " + std::to_string(k) +
                    "\r\ngewählten Zahlen beinhaltet, vorhanden.\r\nEine Tipp-Extraktion ist deshalb nicht möglich"
                    "\r\n\r\nListe der Übereinstimmungen:\r\n\r\nZahlen : Anzahl\r\n" +
                    std::string(18, '-');
    for (int w = 5; w >= 0; --w) {
        const std::string c = std::to_string(r.matches[static_cast<size_t>(w)]);
        s += "\r\n    " + std::to_string(w) + "     =  " + std::string(wmax - c.size(), '_') + c;
    }
    return s;
}

std::string SystemValue(const std::string& basePath, int64_t kept)
{
    const std::string head = "Tippextraktion aus " + basePath.substr(basePath.find_last_of("/\\") + 1);
    const std::string count = ModTools::FormatAnzahl(kept);
    return head + blanks(113 - chars(head) - chars(count)) + count;
}

std::string AnzahlValue(int64_t kept)
{
    const std::string count = ModTools::FormatAnzahl(kept);
    return blanks(108 - chars(count)) + count;
}

std::string PathValue(const std::string& basePath)
{
    return basePath + blanks(108 - chars(basePath)) + "ERZEUGT";
}

} // namespace modTippExtraktion
