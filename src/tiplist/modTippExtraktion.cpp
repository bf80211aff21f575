#include "tiplist/modTippExtraktion.h"

#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/TipListSides.h"
#include "core/TipListBlocks.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/FileErrorBox.h"
#include "platform/Processors.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "tiplist/RowSwap.h"
#include "tiplist/modDateiOperationen.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstring>
#include <optional>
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
// which sums of weights are kept. `pair` holds the weight of two neighbouring
// bytes read as one 16-bit value, so a row is weighed with three look-ups
// instead of five: the loads, not the sums, bound the scan.
struct Waage {
    std::array<uint8_t, 256> weight{};
    std::array<uint8_t, 64> keeps{};
    std::vector<uint8_t> pair;

    void Paare()
    {
        pair.resize(65536);
        for (size_t hi = 0; hi < 256; ++hi)
            for (size_t lo = 0; lo < 256; ++lo)
                pair[hi << 8 | lo] = static_cast<uint8_t>(weight[lo] + weight[hi]);
    }
};

// Rows rows[0..cnt-1] weighed and counted; the kept ones are appended to
// `out`. Four rows a step, each counted in its own set; kept rows are rare,
// so one test covers the four.
void KeepRows(const TippSatz* __restrict rows, int64_t cnt, const Waage& __restrict waage,
              Gewichte& __restrict matches, std::vector<TippSatz>& out)
{
    const uint8_t* weight = waage.weight.data();
    const uint8_t* pair = waage.pair.data();
    const uint8_t* keeps = waage.keeps.data();
    auto weigh = [&](const TippSatz& t) {
        // little-endian: the first byte is the low one, as `pair` is laid out
        uint16_t a, b;
        std::memcpy(&a, t.Zahlen, 2);
        std::memcpy(&b, t.Zahlen + 2, 2);
        return static_cast<unsigned>(pair[a] + pair[b] + weight[t.Zahlen[4]]);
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

// Below this many rows one thread weighs the whole list; above, it is
// weighed in pieces of kStueckRows (whole blocks).
constexpr int64_t kTeilbar = int64_t{1} << 16;
constexpr int64_t kStueckRows = 4 * TipListStream::kBlockRows;

} // namespace

int CountEntries(const std::string& zahlen)
{
    int n = 0;
    for (std::string_view part : vb::Split(vb::Trim(zahlen), ' '))
        if (!vb::Trim(part).empty())
            ++n;
    return n;
}

Result Extract(const std::string& basePath, const std::string& listPath, const std::string& companion,
               const std::string& systemzahlen, const std::string& bankzahlen, Mode mode,
               const RunProgress& progress, int64_t* keptSoFar)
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

    const int64_t n = TipListStream::CountRows(basePath).rows;
    const int64_t step = std::max<int64_t>(n, 0) / 10 + 1;
    const auto sides = TipListSides::Of(listPath);
    if (!sides.ok()) {
        res.error = sides.error;
        return res;
    }
    // another name where anything not the program's lies at the side name
    const std::string work = TipListSides::WorkSide(sides.tmp, listPath, &res.error);
    if (work.empty())
        return res;
    Waage waage;
    waage.weight = weight;
    for (int w = 0; w < 52; ++w)
        waage.keeps[static_cast<size_t>(w)] = keep(w) ? 1 : 0;
    waage.Paare();
    // progress is told after every step rows and after the last
    auto nextTold = [&](int64_t row) { return row >= n ? -1 : std::min((row / step + 1) * step, n); };
    // made at the work name, never found there; with a companion the rows
    // wait there complete and take the list's place together with its keys
    platform::WorkFile out(listPath, work);
    // a system error of the work rows is told under the list's name
    const auto werkFehler = [&] {
        return out.ErrorNumber() != 0 ? FileErrorBox::Text(listPath, out.ErrorNumber()) : out.Error();
    };
    if (!out.Ok()) {
        res.error = werkFehler();
        return res;
    }

    // A long list is weighed in pieces, taken in list order by the calling
    // thread and, where a second processor is free, by a helper, each as soon
    // as it is free: a helper that starts late or runs slower costs no waiting.
    // The calling thread hands every piece on once all before it are done, so
    // rows and progress reach the list and the caller in list order.
    struct Stueck {
        int64_t from = 1, to = 0;
        std::vector<TippSatz> kept;
        std::vector<std::pair<int64_t, int64_t>> told;   // (kept in the piece so far, row)
        std::string error;
        bool ok = false;
        std::atomic<bool> done{false};
    };
    struct Zaehler {
        Gewichte block = {};   // 32-bit counters, added up after every block
        std::array<int64_t, 52> matches{};
    };
    const int64_t stueck = n >= kTeilbar ? kStueckRows : std::max<int64_t>(n, 1);
    std::vector<Stueck> stuecke(static_cast<size_t>(std::max<int64_t>((n + stueck - 1) / stueck, 1)));
    for (size_t c = 0; c < stuecke.size(); ++c) {
        stuecke[c].from = 1 + static_cast<int64_t>(c) * stueck;
        stuecke[c].to = std::min(stuecke[c].from + stueck - 1, n);
    }
    auto weighPiece = [&](Stueck& st, Zaehler& z) {
        int64_t next = progress ? nextTold(st.from - 1) : -1;
        st.ok = TipListStream::ReadRowRange(
            basePath, st.from, st.to,
            [&](const TippSatz* rows, int64_t cnt, int64_t first) {
                for (int64_t i = 0; i < cnt;) {
                    // up to the next row whose progress is told
                    const int64_t end = next >= first && next - first < cnt ? next - first + 1 : cnt;
                    KeepRows(rows + i, end - i, waage, z.block, st.kept);
                    i = end;
                    if (first + end - 1 == next) {
                        st.told.emplace_back(static_cast<int64_t>(st.kept.size()), next);
                        next = nextTold(next);
                    }
                }
                for (auto& set : z.block) {
                    for (size_t w = 0; w < z.matches.size(); ++w)
                        z.matches[w] += set[w];
                    std::fill(std::begin(set), std::end(set), 0u);
                }
                return true;
            },
            &st.error);
    };
    std::atomic<size_t> naechstes{0};
    std::atomic<bool> gescheitert{false};
    auto take = [&](Zaehler& z, const std::function<void()>& after) {
        for (size_t c; !gescheitert.load(std::memory_order_relaxed) && (c = naechstes++) < stuecke.size();) {
            weighPiece(stuecke[c], z);
            if (!stuecke[c].ok)
                gescheitert = true;
            stuecke[c].done.store(true, std::memory_order_release);
            if (after)
                after();
        }
    };
    // on the calling thread only: the pieces done in a row from the front
    size_t weiter = 0;
    bool written = true;
    auto handOn = [&] {
        for (; !res.stopped && weiter < stuecke.size() && stuecke[weiter].done.load(std::memory_order_acquire);
             ++weiter) {
            Stueck& st = stuecke[weiter];
            if (!st.ok) {
                res.error = st.error;
                return;
            }
            for (const auto& [k, row] : st.told) {
                if (keptSoFar)
                    *keptSoFar = res.kept + k;
                if (!progress(row, n)) {
                    res.stopped = true;
                    gescheitert = true;
                    return;
                }
            }
            if (written && !st.kept.empty())
                written = out.Write(st.kept.data(), st.kept.size() * sizeof(TippSatz));
            res.kept += static_cast<int64_t>(st.kept.size());
            std::vector<TippSatz>().swap(st.kept);
            if (!written)
                gescheitert = true;
        }
    };
    Zaehler eigene, helfers;
    std::thread helfer;
    if (stuecke.size() > 1 && platform::UsableProcessors() > 1) {
        try {
            helfer = std::thread([&] { take(helfers, {}); });
        } catch (const std::system_error&) {
            // no thread to be had: the calling thread takes every piece
        }
    }
    take(eigene, handOn);
    if (helfer.joinable())
        helfer.join();
    handOn();
    for (size_t w = 0; w < res.matches.size(); ++w)
        res.matches[w] = eigene.matches[w] + helfers.matches[w];
    if (res.stopped)
        return res;   // the work file goes with `out`, the list stays
    if (weiter < stuecke.size() || !written) {
        if (res.error.empty())
            for (const Stueck& st : stuecke)
                if (!st.error.empty()) {
                    res.error = st.error;
                    break;
                }
        if (res.error.empty())
            res.error = werkFehler();
        return res;
    }
    res.rows = std::max<int64_t>(n, 0);
    // nothing kept: the work file goes with `out`, the list stays
    res.ok = res.kept == 0 || (companion.empty() ? out.Commit() : out.Flush());
    if (!res.ok)
        res.error = werkFehler();
    if (!res.ok || res.kept == 0 || companion.empty())
        return res;
    // a companion that cannot take its keys leaves the list as it was
    res.ok = tiplist::SwapIn({listPath, companion, work, std::nullopt,
                              [&](const std::string&, std::string* error) {
                                  return WriteCompanionKeys(companion, basePath, res.kept, error);
                              }},
                             &res.error);
    return res;
}

bool WriteCompanionKeys(const std::string& companion, const std::string& basePath, int64_t kept, std::string* error)
{
    platform::profile::Document ini(companion);
    ini.Set("SYSTEMAUSWAHL", "SYSTEM", SystemValue(basePath, kept));
    ini.Set("SYSTEMAUSWAHL", "TIPP-ANZAHL", modDateiOperationen::TippAnzahlValue(kept));
    ini.Set("SYSTEMAUSWAHL", "PATH", PathValue(basePath));
    ini.Delete("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG");
    if (ini.Commit())
        return true;
    if (error)
        *error = FileErrorBox::Describe(companion, ini.ErrorNumber(), ini.Error());
    return false;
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

std::string PathValue(const std::string& basePath)
{
    return basePath + blanks(108 - chars(basePath)) + "ERZEUGT";
}

} // namespace modTippExtraktion
