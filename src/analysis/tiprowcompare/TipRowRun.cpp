// The draws a run counts against and the count over the rows.
#include "analysis/tiprowcompare/TipRowTable.h"

#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/TipListStream.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/VbRuntime.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/Processors.h"
#include "platform/Turning.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace tiprowcompare {

using modTrefferzaehlung::Klassen;
using modTrefferzaehlung::Zahlenmenge;

namespace {

// Size and modification time together, so a list that was rewritten gets another stamp and with it
// another source key. A file that can't be stamped gives "?".
std::string fileStamp(const std::string& path)
{
    const auto st = platform::StampOf(path);
    if (!st)
        return "?";
    return std::to_string(st->size) + "/" + std::to_string(st->mtimeNs);
}

} // namespace

// Reads the draws from..to, both ends included and counted from 1, as one bit set per draw. `out`
// is emptied first and filled only after the whole block was read, so a failure leaves it empty.
bool RangeDraws(const std::string& drawFile, int32_t from, int32_t to, DrawSet& out, std::string* error)
{
    out = DrawSet();
    RecordFile<ZiehungSatz> f;
    if (!f.Open(drawFile, true)) {
        if (error)
            *error = FileErrorBox::Unreadable("Die Ziehungsdatei", drawFile, 0, lesegrenzen::kZiehungsSaetze,
                                              f.Error());
        return false;
    }
    const int64_t n = f.Count();
    // This test must come before the block is sized: it guarantees at least one draw, which
    // front() and back() below rely on, and keeps to - from + 1 positive.
    if (from < 1 || to > n || from > to) {
        if (error)
            *error = "Der Auswertungszeitraum (Ziehung " + std::to_string(from) + " bis " + std::to_string(to) +
                     ") liegt außerhalb der Ziehungsdatei mit " + std::to_string(n) + " Ziehungen.";
        return false;
    }
    std::vector<ZiehungSatz> block(static_cast<size_t>(to - from + 1));
    if (f.ReadBlock(from, block.data(), static_cast<int64_t>(block.size())) != static_cast<int64_t>(block.size())) {
        if (error)
            *error = FileErrorBox::Unreadable("Die Ziehungsdatei", drawFile, 0, lesegrenzen::kZiehungsSaetze,
                                              f.Error());
        return false;
    }
    out.draws.reserve(block.size());
    for (const ZiehungSatz& z : block) {
        // Number x sets bit x, so 3 and 7 give 0x88. A value outside 1..50 adds no bit, and bit 0
        // stays free.
        Zahlenmenge m = 0;
        for (uint8_t x : z.Zahlen)
            if (x >= 1 && x <= 50)
                m |= Zahlenmenge{1} << x;
        out.draws.push_back(m);
    }
    // by number and date: two draws of one week never share a key
    out.key = "Ziehungen " + std::to_string(from) + " " + block.front().DatumText() + " - " + std::to_string(to) +
              " " + block.back().DatumText();
    return true;
}

bool IsPseudoList(const std::string& path)
{
    return platform::HasExtension(path, ".qxt") || platform::HasExtension(path, ".tmp");
}

// Takes each row of a tip list as one draw. Stopping, a read error and a number over 50 all end
// with an empty set and false, so a caller can't count against half a list.
bool PseudoListDraws(const std::string& path, bool inverted, DrawSet& out,
                     const RunProgress& step, std::string* error)
{
    out = DrawSet();
    const TipListStream::ListRows count = TipListStream::CountRows(path);
    const int64_t rows = count.rows;
    // Rows are handed on as int32_t, so a longer list is refused here, before the narrowing below.
    if (rows < 0 || rows > INT32_MAX) {
        if (error)
            *error = TipListStream::Unreadable("Die Pseudo-Tippliste", path, count.err);
        return false;
    }
    const auto n = static_cast<int32_t>(rows);
    // Adding 1 keeps the interval above 0 for short lists: 3000 rows give a step every 101 rows,
    // 20 rows give one at every row.
    const int32_t interval = n / 30 + 1;
    int32_t untilStep = interval;
    out.draws.reserve(static_cast<size_t>(n));
    std::string why;
    bool stopped = false;
    int64_t bad = 0;
    const bool read = TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* block, int64_t got, int64_t first) {
            for (int64_t k = 0; k < got; ++k) {
                const auto r = static_cast<int32_t>(first + k);
                // A countdown replaces a division per row; it lives outside the callback and so
                // runs on across block borders.
                if (step && --untilStep == 0) {
                    untilStep = interval;
                    if (!step(r, n)) {
                        stopped = true;
                        return false;
                    }
                }
                const uint8_t* z = block[k].Zahlen;
                // The test must stand before the shifts: shifting a 64-bit value by 64 or more is
                // undefined, and a byte can hold up to 255.
                if (std::max({z[0], z[1], z[2], z[3], z[4]}) > 50) {
                    bad = r;
                    return false;
                }
                // an empty cell (0) sets bit 0, which no number uses
                out.draws.push_back(((Zahlenmenge{1} << z[0]) | (Zahlenmenge{1} << z[1]) | (Zahlenmenge{1} << z[2]) |
                                     (Zahlenmenge{1} << z[3]) | (Zahlenmenge{1} << z[4])) &
                                    ~Zahlenmenge{1});
            }
            return true;
        },
        &why);
    // The callback ends the reading by returning false, so `stopped` and `bad` are needed to tell
    // why. Row numbers start at 1, which leaves 0 free to mean that no bad row was met.
    if (!read || stopped || bad) {
        if (error)
            *error = !read    ? TipListStream::Unreadable("Die Pseudo-Tippliste", path, 0, why)
                     : stopped ? std::string("abgebrochen")
                               : "Die Pseudo-Tippliste " + path + " enthält in Reihe " + std::to_string(bad) +
                                     " eine Zahl über 50.";
        out = DrawSet();
        return false;
    }
    // The inversion is part of the key because the same list counted the other way gives other
    // results; StartRow then drops the old ones.
    out.key = std::string(inverted ? "invers " : "") + "Pseudotipps " + path + " " + fileStamp(path);
    return true;
}

// Turns typed rows into draws, one per entry of `cells`. Empty cells are passed over, a row
// without numbers becomes an empty set, and a number typed twice in a row sets its bit once.
// `rowNumbers` serves only the error text; where it is too short, the position from 1 is named.
bool PseudoRowDraws(const std::vector<std::array<std::string, 5>>& cells, const std::vector<int32_t>& rowNumbers,
                    DrawSet& out, std::string* error)
{
    out = DrawSet();
    out.draws.reserve(cells.size());
    // FNV-1a over the draws in order: the same rows give the same key
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < cells.size(); ++i) {
        Zahlenmenge m = 0;
        for (const std::string& c : cells[i]) {
            if (vb::Trim(c).empty())
                continue;
            // Fractions are rounded before the range test: 49.6 counts as 50, while 0.4 becomes 0
            // and is refused.
            const double v = std::nearbyint(vb::Val(c));
            // Written as a negated range so that a value that is not a number fails too, since
            // every comparison with it is false.
            if (!(v >= 1 && v <= 50)) {
                if (error)
                    *error = "Die Pseudoziehung in Zeile " +
                             std::to_string(i < rowNumbers.size() ? rowNumbers[i] : static_cast<int32_t>(i + 1)) +
                             " enthält die Zahl " + std::string(vb::Trim(c)) + " außerhalb von 1 bis 50.";
                out = DrawSet();
                return false;
            }
            m |= Zahlenmenge{1} << static_cast<int>(v);
        }
        out.draws.push_back(m);
        for (int b = 0; b < 8; ++b) {
            h ^= (m >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    out.key = "Pseudoreihen " + std::to_string(cells.size()) + " " + buf;
    return true;
}

// Decides where a count begins: at row 1 for a new source, or at the first shown row still without
// a result when a stopped run is continued.
int32_t StartRow(TipRowTable& t, const std::string& key, bool resultFileExists)
{
    // Results belong to the draws named by the key, so they are dropped before the new key is
    // stored; otherwise a continued run would mix counts from two sources.
    if (t.sourceKey != key) {
        t.ClearResults();
        t.sourceKey = key;
        return 1;
    }
    // Without a result file the count starts over at row 1; the results held are not cleared here
    // but overwritten row by row.
    if (!resultFileExists)
        return 1;
    const int32_t r = t.FirstWithoutResult();
    // Every row already has a result, so the same source is counted anew from an empty state. A
    // table without rows also yields 0 and falls through to 1.
    if (r == 0 && t.Rows() > 0) {
        t.ClearResults();
        return 1;
    }
    return r == 0 ? 1 : r;
}

// The added 1 keeps the interval at 1 or more when the list is shorter than the step count.
int32_t CountInterval(int32_t rows)
{
    return rows / ModTools::ProgressStep(rows) + 1;
}

namespace {

// Counts the shown rows from..to - 1. Results are stored by data index, so a later sort doesn't
// detach them from their rows.
template <class Z>
void countRange(TipRowTable& t, const Z& z, bool inverted, int32_t from, int32_t to)
{
    for (int32_t r = from; r < to; ++r) {
        const int32_t i = t.DataIndex(r);
        const uint8_t* zahlen = t.Numbers(i).data();
        const Klassen k = z.ZaehleReihe(zahlen);
        t.SetResult(i, inverted ? modTrefferzaehlung::Umgekehrt(zahlen, k) : k);
    }
}

// Below this many rows one thread counts.
constexpr int32_t kParallelRows = 65536;
// From this many rows on a stretch between two steps is counted while the
// event loop turns.
constexpr int32_t kTipRowTurnRows = 16384;

// Counts from `start` and returns the first shown row not counted, or rows + 1 when all are done.
// A step that answers false stops before its row is counted, so the return value can serve as the
// next start.
template <class Z>
int32_t countRows(TipRowTable& t, const Z& z, bool inverted, int32_t start, int32_t interval,
                  const RunProgress& step, bool threads)
{
    const int32_t rows = t.Rows();
    // long stretches of rows counted in chunks on several threads; every row
    // belongs to one chunk and is written once
    const unsigned cores = std::min(platform::UsableProcessors(), 8u);
    const bool parallel = threads && rows - start + 1 >= kParallelRows && cores > 1;
    // The result array gets its full size before the helper threads run; growing it while other
    // threads write into it would be a data race.
    if (parallel)
        t.PrepareResults();
    platform::WorkTeam team(parallel ? cores - 1 : 0);
    constexpr int32_t kChunk = 2048;
    for (int32_t r = start; r <= rows;) {
        // Each of the first 50 rows takes a step, later only multiples of the interval do.
        if (step && (r < 51 || r % interval == 0) && !step(r, rows))
            return r;
        // up to the next row that takes a step
        int32_t next = rows + 1;
        // With interval 100, row 49 leads to 50, row 50 to 100 and row 100 to 200. The product is
        // formed in 64 bits because it can pass the int32_t range before the minimum cuts it to
        // rows + 1.
        if (step)
            next = r + 1 < 51 ? r + 1 : std::min<int64_t>(next, (int64_t{r} / interval + 1) * interval);
        auto stretch = [&] {
            // The chunk count is rounded up and the last chunk is cut at `next`: 5000 rows give 3
            // chunks of 2048, 2048 and 904. Shorter stretches are counted directly, as sharing
            // them out would cost more than it saves.
            if (parallel && next - r >= 4096)
                team.Run(static_cast<size_t>((next - r + kChunk - 1) / kChunk), [&](size_t c) {
                    const int32_t a = r + static_cast<int32_t>(c) * kChunk;
                    countRange(t, z, inverted, a, std::min(a + kChunk, next));
                });
            else
                countRange(t, z, inverted, r, next);
        };
        // a long stretch on helper threads while the window turns its loop
        if (next - r >= kTipRowTurnRows)
            platform::WhileTurning(stretch);
        else
            stretch();
        r = next;
    }
    return rows + 1;
}

} // namespace

// Chooses between counting each row directly and looking it up in a table built beforehand, by the
// number of rows left. The return value is that of countRows, or `start` when a step stops the
// preparation.
int32_t CountRows(TipRowTable& t, const modTrefferzaehlung::Klassenzaehler& z, bool inverted, int32_t start,
                  int32_t interval, const RunProgress& step)
{
    // The interval is a divisor in countRows, so 0 must not get through.
    if (interval < 1)
        interval = 1;
    start = std::max(start, 1);
    // A row's look-up in the table is too short to share out among threads.
    if (t.Rows() - start + 1 >= modTrefferzaehlung::kTabelleAbReihen) {
        // the room for every result and the table of every row take a
        // while: steps before, between and inside
        auto weiter = [&] { return !step || step(start, t.Rows()); };
        if (!weiter() || !t.PrepareResults(weiter))
            return start;
        const modTrefferzaehlung::Klassentabelle all(z, weiter);
        // A table whose building was stopped has gaps; no row may be counted with it, so `start`
        // is handed back unchanged.
        if (!all.Vollstaendig())
            return start;
        return countRows(t, all, inverted, start, interval, step, false);
    }
    return countRows(t, z, inverted, start, interval, step, true);
}

} // namespace tiprowcompare
