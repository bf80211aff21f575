#include "tiplist/modTippExtraktion.h"

#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/TipListSides.h"
#include "core/TipListBlocks.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cstring>
#include <sched.h>
#include <system_error>
#include <thread>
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

// What a row's numbers weigh (1 per system number, 10 per bank number) and
// which sums of weights are kept.
struct Waage {
    std::array<uint8_t, 256> weight{};
    std::array<uint8_t, 64> keeps{};
};

// Rows rows[0..cnt-1] weighed and counted; the kept ones are appended to
// `out`. Four rows a step, each counted in its own set; kept rows are rare,
// so one test covers the four.
void KeepRows(const TippSatz* __restrict rows, int64_t cnt, const Waage& __restrict waage,
              Gewichte& __restrict matches, std::vector<TippSatz>& out)
{
    const uint8_t* weight = waage.weight.data();
    const uint8_t* keeps = waage.keeps.data();
    auto weigh = [&](const TippSatz& t) {
        const uint8_t* z = t.Zahlen;
        return static_cast<unsigned>(weight[z[0]] + weight[z[1]] + weight[z[2]] + weight[z[3]] + weight[z[4]]);
    };
    int64_t i = 0;
    for (; i + 4 <= cnt; i += 4) {
        const unsigned w0 = weigh(rows[i]), w1 = weigh(rows[i + 1]), w2 = weigh(rows[i + 2]), w3 = weigh(rows[i + 3]);
        ++matches[0][w0];
        ++matches[1][w1];
        ++matches[2][w2];
        ++matches[3][w3];
        if (keeps[w0] | keeps[w1] | keeps[w2] | keeps[w3])
            for (const unsigned j : {0u, 1u, 2u, 3u})
                if (keeps[weigh(rows[i + j])])
                    out.push_back(rows[i + j]);
    }
    for (; i < cnt; ++i) {
        const unsigned w = weigh(rows[i]);
        ++matches[4][w];
        if (keeps[w])
            out.push_back(rows[i]);
    }
}

// Below this many rows one thread weighs the whole list.
constexpr int64_t kTeilbar = int64_t{1} << 16;

int FreeProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return ::sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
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
    Waage waage;
    waage.weight = weight;
    for (int w = 0; w < 52; ++w)
        waage.keeps[static_cast<size_t>(w)] = keep(w) ? 1 : 0;
    // progress is told after every step rows and after the last
    auto nextTold = [&](int64_t row) { return row >= n ? -1 : std::min((row / step + 1) * step, n); };
    platform::WorkFile out(listPath, work);
    if (!out.Ok()) {
        res.error = out.Error();
        return res;
    }

    // A long list is weighed in two halves at once where a second processor
    // is free. The back half keeps its rows and its progress until the front
    // half is done, so both reach the list and the caller in list order.
    struct Haelfte {
        int64_t from = 1, to = 0;
        Gewichte block = {};   // 32-bit counters, added up after every block
        std::array<int64_t, 52> matches{};
        std::vector<TippSatz> kept;   // not yet written
        int64_t keptAll = 0;
        std::vector<std::pair<int64_t, int64_t>> told;   // (kept, row) of the back half
        std::string error;
        bool ok = false;
    };
    auto weighHalf = [&](Haelfte& h, bool front) {
        int64_t next = progress ? nextTold(h.from - 1) : -1;
        h.ok = TipListStream::ReadRowRange(
            basePath, h.from, h.to,
            [&](const TippSatz* rows, int64_t cnt, int64_t first) {
                for (int64_t i = 0; i < cnt;) {
                    // up to the next row whose progress is told
                    const int64_t end = next >= first && next - first < cnt ? next - first + 1 : cnt;
                    const size_t before = h.kept.size();
                    KeepRows(rows + i, end - i, waage, h.block, h.kept);
                    h.keptAll += static_cast<int64_t>(h.kept.size() - before);
                    i = end;
                    if (first + end - 1 == next) {
                        if (front)
                            progress(h.keptAll, next);
                        else
                            h.told.emplace_back(h.keptAll, next);
                        next = nextTold(next);
                    }
                }
                for (auto& set : h.block) {
                    for (size_t w = 0; w < h.matches.size(); ++w)
                        h.matches[w] += set[w];
                    std::fill(std::begin(set), std::end(set), 0u);
                }
                if (!front || static_cast<int64_t>(h.kept.size()) < TipListStream::kBlockRows)
                    return true;
                const bool written = out.Write(h.kept.data(), h.kept.size() * sizeof(TippSatz));
                h.kept.clear();
                return written;
            },
            &h.error);
    };
    Haelfte vorn, hinten;
    vorn.to = n;
    std::thread helfer;
    if (n >= kTeilbar && FreeProcessors() > 1) {
        hinten.from = n / 2 + 1;
        hinten.to = n;
        try {
            helfer = std::thread([&] { weighHalf(hinten, false); });
            vorn.to = n / 2;
        } catch (const std::system_error&) {
            // no thread to be had: the front takes every row
        }
    }
    weighHalf(vorn, true);
    if (helfer.joinable())
        helfer.join();
    else
        hinten.ok = true;
    for (const auto& [k, row] : hinten.told)
        progress(vorn.keptAll + k, row);
    for (size_t w = 0; w < res.matches.size(); ++w)
        res.matches[w] = vorn.matches[w] + hinten.matches[w];
    res.kept = vorn.keptAll + hinten.keptAll;
    res.error = !vorn.error.empty() ? vorn.error : hinten.error;
    auto write = [&](const std::vector<TippSatz>& rows) {
        return rows.empty() || out.Write(rows.data(), rows.size() * sizeof(TippSatz));
    };
    if (!vorn.ok || !hinten.ok || !write(vorn.kept) || !write(hinten.kept)) {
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
