/*
 * Loads a tip list into memory and keeps row results, display order and selection beside it. Load
 * fills the numbers and counts how often each occurs; comparing those counts with the average
 * fills under_, from which Over derives a row's split. Results and selection are stored by data
 * index, while order_ only maps shown rows to data indexes, so sorting moves neither of them. An
 * empty order_, results_ or sel_ has a meaning of its own: list order, nothing counted, nothing
 * selected. Load must come first, because the other arrays are sized by the rows it took.
 */
#include "analysis/tiprowcompare/TipRowTable.h"

#include "core/TipListSides.h"
#include "platform/FileAt.h"
#include "platform/HugeArray.h"
#include "platform/KeySort.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <sys/stat.h>

namespace tiprowcompare {

namespace {

int digitsOf(int64_t n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

bool validNumber(uint8_t z)
{
    return z >= 1 && z <= 50;
}

// Adds a row to the count; false at a number outside 1..50.
bool countRow(NumberCount& c, const uint8_t* z)
{
    // Subtracting 1 in uint8_t turns 0 into 255, so one comparison per number catches both 0 and
    // values over 50. All five are tested before the first is counted, so a bad row adds nothing.
    if (static_cast<uint8_t>(z[0] - 1) >= 50 || static_cast<uint8_t>(z[1] - 1) >= 50 ||
        static_cast<uint8_t>(z[2] - 1) >= 50 || static_cast<uint8_t>(z[3] - 1) >= 50 ||
        static_cast<uint8_t>(z[4] - 1) >= 50)
        return false;
    for (int k = 0; k < 5; ++k)
        ++c.counts[z[k]];
    return true;
}

// Numbers that never occur are left out, so the two parts need not add up to 50. With average 10,
// the counts 8, 10, 12 and 0 give "01/02": a count equal to the average is on the second side.
std::string poolSplit(const NumberCount& c)
{
    int under = 0, over = 0;
    for (int z = 1; z <= 50; ++z) {
        const int32_t h = c.counts[static_cast<size_t>(z)];
        if (h == 0)
            continue;
        (h < c.average ? under : over) += 1;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d", under, over);
    return buf;
}

std::string companionIni(const std::string& listPath)
{
    return TipListSides::Companion(listPath);
}

} // namespace

// The expected count per number, rounded down: 1000 rows with BZ 0 and SZ 50 give 100, and so do
// BZ 1 and SZ 40. An SZ of 0 is replaced by 50, which also avoids dividing by it.
double AverageCount(int64_t rows, const std::string& ini)
{
    int32_t sz = vb::ValLong(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "SZ", "", ini));
    const int32_t bz = vb::ValLong(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "BZ", "", ini));
    if (sz == 0)
        sz = 50;
    return std::floor(static_cast<double>(rows) * (5.0 - bz) / sz);
}

// Counts without keeping the rows. The first row with a number outside 1..50 ends the reading and
// sets the split to "0/0"; the counts then hold only the rows before it.
NumberCount CountListNumbers(const std::string& path)
{
    NumberCount c;
    const int64_t rows = TipListStream::CountRows(path).rows;
    if (rows < 0)
        return c;
    c.average = AverageCount(rows, companionIni(path));
    bool ok = true;
    const bool read = TipListStream::ReadBlocks(path, [&](const TippSatz* block, int64_t n, int64_t) {
        for (int64_t k = 0; k < n && ok; ++k)
            ok = countRow(c, block[k].Zahlen);
        return ok;
    });
    c.poolSplit = read && ok ? poolSplit(c) : "0/0";
    return c;
}

// ---------------------------------------------------------------- loading

int32_t TipRowTable::LoadInterval(int32_t rows)
{
    // At least 1, so that the countdown in Load reaches 0 at every row of a short list.
    return std::max(rows / 30, 1);
}

void TipRowTable::Clear()
{
    *this = TipRowTable();
}

// Reads the list in one pass that does two jobs, taking rows and counting numbers, and each can
// end without the other. When `step` stops the taking, the rows before it stay and the result is
// still true. A read error leaves an empty table.
bool TipRowTable::Load(const std::string& path, const RunProgress& step,
                       std::string* error)
{
    Clear();
    path_ = path;
    const TipListStream::ListRows count = TipListStream::CountRows(path);
    const auto st = platform::StampOf(path);
    if (count.rows < 0 || !st) {
        if (error)
            *error = TipListStream::Unreadable("Die Tippliste", path, count.rows < 0 ? count.err : ENOENT);
        return false;
    }
    length_ = st->size;
    mtime_ = st->mtimeNs;
    // The row count comes from the stamped size, so length, time and rows describe the same state
    // of the file; an incomplete record at the end is dropped by the division.
    const int64_t rows = length_ / static_cast<int64_t>(sizeof(TippSatz));
    if (rows > INT32_MAX) {
        if (error)
            *error = "Die Tippliste " + path + " ist zu groß.";
        return false;
    }
    const auto n = static_cast<int32_t>(rows);
    // The width of the last tip number, taken from the whole list: with 1500 rows it is 4 and the
    // first row shows "0001".
    digits_ = digitsOf(n);
    count_.average = AverageCount(rows, companionIni(path));
    zahlen_.reserve(static_cast<size_t>(n));
    const int32_t interval = LoadInterval(n);
    int32_t untilStep = interval;
    // `taking` ends when the user stops, `counting` at the first number outside 1..50.
    bool counting = true, taking = true;
    std::string why;
    const bool read = TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* block, int64_t got, int64_t first) {
            int64_t take = 0;  // rows of the block taken
            if (taking) {
                for (; take < got; ++take) {
                    if (step && --untilStep == 0) {
                        untilStep = interval;
                        if (!step(static_cast<int32_t>(first + take), n)) {
                            taking = false;
                            break;
                        }
                    }
                    const uint8_t* z = block[take].Zahlen;
                    zahlen_.push_back({z[0], z[1], z[2], z[3], z[4]});
                }
            }
            // one histogram per position: the five increments of a row
            // never wait for each other
            int32_t h[5][64] = {};
            // After a bad number k starts at the block's end, so later blocks add nothing to the
            // counts.
            int64_t k = counting ? 0 : got;
            for (; k < got; ++k) {
                const uint8_t* z = block[k].Zahlen;
                if (static_cast<uint8_t>(z[0] - 1) >= 50 || static_cast<uint8_t>(z[1] - 1) >= 50 ||
                    static_cast<uint8_t>(z[2] - 1) >= 50 || static_cast<uint8_t>(z[3] - 1) >= 50 ||
                    static_cast<uint8_t>(z[4] - 1) >= 50)
                    break;
                ++h[0][z[0]];
                ++h[1][z[1]];
                ++h[2][z[2]];
                ++h[3][z[3]];
                ++h[4][z[4]];
            }
            for (int z = 1; z <= 50; ++z)
                count_.counts[static_cast<size_t>(z)] += h[0][z] + h[1][z] + h[2][z] + h[3][z] + h[4][z];
            // Leaving the loop early means a bad number. The rows before it in this block were
            // already added above, and the rows themselves are still taken.
            if (k < got)
                counting = false;
            // After a stop the reading goes on for the counts alone, so that averages and splits
            // refer to the whole list and not just to the rows kept.
            return taking || counting;
        },
        &why);
    if (!read) {
        Clear();
        if (error)
            *error = why;
        return false;
    }
    count_.poolSplit = counting ? poolSplit(count_) : "0/0";
    // A number is "under" when it occurs less often than the average. The flags are worked out
    // once here so that Over needs only five look-ups.
    for (int z = 1; z <= 50; ++z)
        under_[static_cast<size_t>(z)] = count_.counts[static_cast<size_t>(z)] < count_.average;
    return true;
}

// Each under flag counts as 1: a row with two such numbers gives 3, shown as "3/2". The result
// lies in 0..5.
int TipRowTable::Over(int32_t i) const
{
    const Zahlen5& z = Numbers(i);
    return 5 - under_[z[0]] - under_[z[1]] - under_[z[2]] - under_[z[3]] - under_[z[4]];
}

// ---------------------------------------------------------------- rows and results

bool TipRowTable::Countable(int32_t i) const
{
    // Sorting a copy brings equal numbers side by side, so one comparison with the neighbour finds
    // duplicates: 3 9 3 7 8 is refused. The stored row keeps its order.
    Zahlen5 z = Numbers(i);
    std::sort(z.begin(), z.end());
    for (size_t k = 0; k < 5; ++k)
        if (!validNumber(z[k]) || (k > 0 && z[k] == z[k - 1]))
            return false;
    return true;
}

// An e5 of -1 marks a row without a result, since a real count is never negative. Results already
// present are left alone, so a continued run keeps them.
void TipRowTable::PrepareResults()
{
    if (results_.empty())
        results_.assign(zahlen_.size(), modTrefferzaehlung::Klassen{-1, 0, 0});
}

bool TipRowTable::PrepareResults(const std::function<bool()>& weiter)
{
    if (!results_.empty())
        return true;
    // The array is built in a local vector and moved in when complete, so a stop leaves results_
    // empty instead of too short. The reserve keeps the later resizes from moving the data.
    std::vector<modTrefferzaehlung::Klassen> room;
    room.reserve(zahlen_.size());
    constexpr size_t kStueck = size_t{1} << 18;
    for (size_t a = 0; a < zahlen_.size(); a += kStueck) {
        // Filling happens in pieces so that `weiter` is asked in between: 600000 rows grow to
        // 262144, 524288 and then 600000.
        room.resize(std::min(zahlen_.size(), a + kStueck), modTrefferzaehlung::Klassen{-1, 0, 0});
        if (weiter && !weiter())
            return false;
    }
    results_ = std::move(room);
    return true;
}

void TipRowTable::ClearResults()
{
    results_.clear();
    results_.shrink_to_fit();
}

bool TipRowTable::AnyResult() const
{
    return std::any_of(results_.begin(), results_.end(), [](const auto& k) { return k.e5 >= 0; });
}

// Columns other than the three hit classes get the sum of all three. For a row without a result
// that would yield -1, so HasResult has to be asked first.
int32_t HitCount(const modTrefferzaehlung::Klassen& k, TipColumn col)
{
    switch (col) {
    case TipColumn::Hits5:
        return k.e5;
    case TipColumn::Hits4:
        return k.e4;
    case TipColumn::Hits3:
        return k.e3;
    default:
        return k.e5 + k.e4 + k.e3;
    }
}

// Builds the text from the data each time; tip number and split need no result, while the hit
// columns stay empty until the row is counted.
std::string TipRowTable::CellText(int32_t shownRow, int col) const
{
    const int32_t i = DataIndex(shownRow);
    char buf[32];
    switch (static_cast<TipColumn>(col)) {
    case TipColumn::TipNumber:
        std::snprintf(buf, sizeof buf, "%0*d", digits_, i + 1);
        return buf;
    case TipColumn::Numbers: {
        std::string s;
        for (uint8_t z : Numbers(i)) {
            std::snprintf(buf, sizeof buf, "%02d ", z);
            s += buf;
        }
        return s;
    }
    case TipColumn::OverUnder:
        std::snprintf(buf, sizeof buf, "%d/%d", Over(i), 5 - Over(i));
        return buf;
    case TipColumn::Hits5:
    case TipColumn::Hits4:
    case TipColumn::Hits3:
    case TipColumn::Wins:
        if (!HasResult(i))
            return {};
        return std::to_string(HitCount(Result(i), static_cast<TipColumn>(col)));
    default:
        return {};
    }
}

// Searches in shown order, matching the order in which rows are counted, so the answer can be used
// as a start row. 0 means every row has a result or there are none.
int32_t TipRowTable::FirstWithoutResult() const
{
    for (int32_t r = 1; r <= Rows(); ++r)
        if (!HasResult(DataIndex(r)))
            return r;
    return 0;
}

// ---------------------------------------------------------------- sort

int TipRowTable::NextSortMode(const std::string& description)
{
    // Sort ends its description with " DESC" or " ASC", so repeated calls switch the direction; a
    // list not yet sorted starts with descending.
    if (description.size() >= 4 && description.compare(description.size() - 4, 4, "DESC") == 0)
        return 1;
    return 2;
}

void TipRowTable::Sort(int col, int mode)
{
    static const char* const keys[] = {"", "tnr", "sep0", "row1", "sep1", "q5", "q4", "q3", "win"};
    const auto c = static_cast<TipColumn>(col);
    if (col < static_cast<int>(TipColumn::TipNumber) || col > static_cast<int>(TipColumn::Wins) ||
        c == TipColumn::Gap || c == TipColumn::Numbers)
        return;
    const bool descending = mode == 2;
    sortDescription_ = std::string(keys[col]) + (descending ? " DESC" : " ASC");
    const auto n = static_cast<size_t>(Rows());
    std::vector<int32_t> order(n);
    // Each sort starts from the list's order, not from the one shown, so an earlier sort has no
    // effect on ties.
    std::iota(order.begin(), order.end(), 0);
    if (c == TipColumn::TipNumber) {
        if (descending)
            std::reverse(order.begin(), order.end());
    } else {
        // a row without a result sorts before every count; equal counts
        // keep the list's order in either direction
        HugeArray<keysort::SortPair> keyed(n), spare;
        // For descending order the key bits are inverted and the sort still runs upwards.
        // Reversing a finished ascending order would turn equal rows round as well: counts 2, 0, 2
        // give rows 0, 2, 1 this way.
        const uint64_t flip = descending ? ~uint64_t{0} : 0;
        for (size_t i = 0; i < n; ++i) {
            const auto r = static_cast<int32_t>(i);
            const int32_t key = c == TipColumn::OverUnder ? Over(r) : HasResult(r) ? HitCount(Result(r), c) : -1;
            keyed[i] = {keysort::OrderedBits(key) ^ flip, r};
        }
        keysort::RadixSort(keyed, spare);
        for (size_t i = 0; i < n; ++i)
            order[i] = keyed[i].row;
    }
    // Rising tip numbers are the list's own order, which is kept as an empty vector and costs no
    // memory.
    if (c == TipColumn::TipNumber && !descending)
        order.clear();
    order_ = std::move(order);
}

// Accepts only a permutation: the right length, each index in range and none twice. For 3 rows 0,
// 2, 2 is refused, because row 1 would vanish from the grid.
bool TipRowTable::OrderValid(const std::vector<int32_t>& order, size_t rows)
{
    if (order.empty())
        return true;
    if (order.size() != rows)
        return false;
    std::vector<uint8_t> seen(order.size(), 0);
    for (int32_t i : order) {
        if (i < 0 || static_cast<size_t>(i) >= order.size() || seen[static_cast<size_t>(i)])
            return false;
        seen[static_cast<size_t>(i)] = 1;
    }
    return true;
}

// Checks before it changes anything, so a refused order leaves both the old order and its
// description in place.
bool TipRowTable::SetOrder(std::vector<int32_t> order, std::string description)
{
    if (!OrderValid(order, zahlen_.size()))
        return false;
    order_ = std::move(order);
    sortDescription_ = std::move(description);
    return true;
}

// ---------------------------------------------------------------- selection and find

void TipRowTable::Select(int32_t i, bool on)
{
    if (sel_.empty()) {
        if (!on)
            return;
        // One bit per row, rounded up to whole words: 130 rows take 3. The array is created with
        // the first row selected, not before.
        sel_.assign((zahlen_.size() + 63) / 64, 0);
    }
    uint64_t& w = sel_[static_cast<size_t>(i) >> 6];
    const uint64_t bit = uint64_t{1} << (i & 63);
    // The count changes only when the bit does, so selecting a row twice doesn't count it twice.
    // Row 70 is bit 6 of word 1.
    if (((w & bit) != 0) != on) {
        w ^= bit;
        selCount_ += on ? 1 : -1;
    }
}

void TipRowTable::ClearSelection()
{
    sel_.clear();
    selCount_ = 0;
}

// Compares with the padded text: among 1500 rows "12" finds 1200 to 1299, while row 12 needs
// "0012".
int32_t TipRowTable::FindTipNumber(const std::string& prefix, int32_t fromShown) const
{
    if (prefix.empty() || Rows() == 0)
        return 0;
    fromShown = std::clamp(fromShown, 1, Rows());
    for (int32_t k = 0; k < Rows(); ++k) {
        // Begins with the start row itself and wraps at the end: with 10 rows from 8 the order is
        // 8, 9, 10, 1 to 7.
        const int32_t r = (fromShown - 1 + k) % Rows() + 1;
        if (CellText(r, static_cast<int>(TipColumn::TipNumber)).compare(0, prefix.size(), prefix) == 0)
            return r;
    }
    return 0;
}

// ---------------------------------------------------------------- draw range

int32_t EntryPosition(const std::vector<std::string>& entries, const std::string& text)
{
    // Blanks around both texts are ignored. The position counts from 1, the first of several equal
    // entries wins, and 0 means not found.
    const std::string_view t = vb::Trim(text);
    for (size_t i = 0; i < entries.size(); ++i)
        if (vb::Trim(entries[i]) == t)
            return static_cast<int32_t>(i + 1);
    return 0;
}

int32_t FromForCount(int32_t to, int64_t n)
{
    if (n < 1)
        return to;
    // Both ends belong to the range, hence the + 1: 10 draws up to 100 start at 91. Asking for
    // more draws than there are starts at 1.
    return static_cast<int32_t>(std::max<int64_t>(1, to - n + 1));
}

} // namespace tiprowcompare
