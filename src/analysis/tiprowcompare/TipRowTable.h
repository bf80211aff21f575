#pragma once
// The rows of one tip list as the tip-row comparison shows them: numbers,
// O/U split and the hit counts live in arrays, a sort orders an index and
// the selection is a bit set, so a list of all 2,118,760 combinations needs
// no object per row. Rows of the list ("data rows") are numbered from 0 in
// record order; the rows as shown are numbered from 1.
#include "core/Klassenzaehler.h"
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tiprowcompare {

using Zahlen5 = std::array<uint8_t, 5>;

// The columns of the tip grid, as TipRowTable gives their cells.
enum class TipColumn { TipNumber = 1, Gap, Numbers, OverUnder, Hits5, Hits4, Hits3, Wins };
// A row's value in one of the result columns Hits5..Wins.
int32_t HitCount(const modTrefferzaehlung::Klassen& k, TipColumn col);

// How often each number occurs in a list, and the split of the numbers
// 1..50 into under / at-or-above the expected count.
struct NumberCount {
    std::array<int32_t, 51> counts{};  // [1..50]
    double average = 0;                // a whole number
    std::string poolSplit = "0/0";     // "uu/oo", "0/0" when the count failed
};

// The expected count from the companion INI's SZ (0 or missing: 50) and BZ.
double AverageCount(int64_t rows, const std::string& companionIni);

// Counts the numbers of the list at `path` (streamed). A list that cannot be
// read or holds a number outside 1..50 gives "0/0"; the counts reached stay.
NumberCount CountListNumbers(const std::string& path);

class TipRowTable {
public:
    // Reads the list in one pass: the rows, the number count and the O/U
    // split. step(row, rows) is called before row `row` is taken at every
    // multiple of the load interval (rows / 30, at least 1); returning false
    // keeps the rows before it (the count still covers the whole list).
    // False with a reason when the list cannot be read (no rows then).
    bool Load(const std::string& path, const RunProgress& step = {},
              std::string* error = nullptr);
    void Clear();

    int32_t Rows() const { return static_cast<int32_t>(zahlen_.size()); }
    const NumberCount& Count() const { return count_; }
    const std::string& Path() const { return path_; }
    // The list file as it was loaded: length and modification time (ns).
    int64_t ListLength() const { return length_; }
    int64_t ListTime() const { return mtime_; }
    static int32_t LoadInterval(int32_t rows);

    // --- data rows (0-based) ---
    const Zahlen5& Numbers(int32_t i) const { return zahlen_[static_cast<size_t>(i)]; }
    // numbers of the row at or above the expected count (a number outside
    // 1..50 counts as above)
    int Over(int32_t i) const;
    // five distinct numbers 1..50
    bool Countable(int32_t i) const;
    bool HasResult(int32_t i) const { return !results_.empty() && results_[static_cast<size_t>(i)].e5 >= 0; }
    const modTrefferzaehlung::Klassen& Result(int32_t i) const { return results_[static_cast<size_t>(i)]; }
    void SetResult(int32_t i, const modTrefferzaehlung::Klassen& k)
    {
        if (results_.empty())
            PrepareResults();
        results_[static_cast<size_t>(i)] = k;
    }
    // Makes room for every row's result (SetResult then never allocates,
    // so rows may be set from several threads).
    void PrepareResults();
    // The same a piece at a time (a long list's room takes a while), with
    // weiter() after each piece; false, and no room made, when it stops.
    bool PrepareResults(const std::function<bool()>& weiter);
    void ClearResults();
    // Every row's result at once (one a data row; e5 < 0: none).
    void TakeResults(std::vector<modTrefferzaehlung::Klassen> results) { results_ = std::move(results); }
    bool AnyResult() const;

    // --- rows as shown (1-based) ---
    int32_t DataIndex(int32_t shownRow) const
    {
        return order_.empty() ? shownRow - 1 : order_[static_cast<size_t>(shownRow - 1)];
    }
    // The cell texts of columns 1..8: tip number, (empty), the numbers
    // ("03 11 24 38 47 "), O/U ("3/2"), 5+0, 4+0, 3+0, Gewinne.
    std::string CellText(int32_t shownRow, int col) const;
    std::string RowText(int32_t shownRow) const { return CellText(shownRow, static_cast<int>(TipColumn::Numbers)); }
    // The first shown row without a result; 0 when every row has one.
    int32_t FirstWithoutResult() const;

    // --- sort: column 1 by tip number, 4 by O/U, 5..8 by value (a row
    // without result first); mode 0 and 1 ascending, 2 descending; equal keys
    // keep the record order. Columns 2 and 3 are not sorted. ---
    void Sort(int col, int mode);
    // "<key> ASC", "<key> DESC" or empty (no sort yet).
    const std::string& SortDescription() const { return sortDescription_; }
    // The direction of the next header sort: descending after an ascending
    // sort or none, ascending after a descending one.
    static int NextSortMode(const std::string& description);
    const std::vector<int32_t>& Order() const { return order_; }
    bool SetOrder(std::vector<int32_t> order, std::string description);
    // An order of `rows` rows: empty (record order) or each data row once.
    static bool OrderValid(const std::vector<int32_t>& order, size_t rows);

    // --- selection of data rows ---
    void Select(int32_t i, bool on);
    bool Selected(int32_t i) const { return !sel_.empty() && (sel_[static_cast<size_t>(i) >> 6] >> (i & 63) & 1); }
    int32_t SelCount() const { return selCount_; }
    void ClearSelection();

    // Type-ahead: the first shown row from `fromShown` on (then from the
    // top) whose tip number starts with `prefix`; 0 when none.
    int32_t FindTipNumber(const std::string& prefix, int32_t fromShown) const;

    // What the results were counted against (empty: no results yet).
    std::string sourceKey;

private:
    std::string path_;
    int64_t length_ = 0, mtime_ = 0;
    int digits_ = 1;
    NumberCount count_;
    std::vector<Zahlen5> zahlen_;
    std::array<uint8_t, 256> under_{};  // a number below the expected count
    std::vector<modTrefferzaehlung::Klassen> results_;  // empty until the first result; e5 < 0 = none
    std::vector<int32_t> order_;                         // empty = record order
    std::string sortDescription_;
    std::vector<uint64_t> sel_;
    int32_t selCount_ = 0;
};

// --- the result file beside a list ---

// "<list>.win"
std::string ResultPath(const std::string& listPath);
// Writes the results, sort order and source through a work file; the file
// records the list's length and a checksum of its rows' numbers. False with a reason.
bool SaveResults(const TipRowTable& t, const std::string& path, std::string* error = nullptr);
enum class Saved { Written, Failed, Stopped };
// The same, written in blocks: progress(rows written, rows to write) comes
// before each block (a whole list takes dozens) and before the flush; false
// ends the write, the work file goes and an earlier result file stays as it was.
Saved SaveResults(const TipRowTable& t, const std::string& path, const RunProgress& progress,
                  std::string* error = nullptr);
enum class Restored { Applied, Missing, Stale, Unreadable, Stopped };
// Applies a result file to the freshly loaded table when it belongs to the
// list as loaded (same length, rows and checksum of the rows' numbers); a
// file of a changed list, or one without the checksum, is Stale and left
// unapplied.
Restored LoadResults(TipRowTable& t, const std::string& path, std::string* error = nullptr);
// The same in two halves: the file read and checked against the table,
// which it only reads (so it may run beside the window that shows the
// table), with progress(rows read, rows to read) before each block of a few
// hundred kilobytes (false: Stopped, nothing to apply) ...
struct SavedResults {
    std::string key, sort;
    std::vector<int32_t> order;
    std::vector<modTrefferzaehlung::Klassen> results;
};
Restored ReadResults(const TipRowTable& t, const std::string& path, SavedResults& out, const RunProgress& progress = {},
                     std::string* error = nullptr);
// ... and, when it came back Applied, put into the table at once.
void ApplyResults(TipRowTable& t, SavedResults&& saved);

// --- draws to count against ---

struct DrawSet {
    std::vector<modTrefferzaehlung::Zahlenmenge> draws;
    std::string key;  // names the source: another key counts anew
};

// Records from..to (1-based) of the draw record file; an error when the
// range is empty or outside the file.
bool RangeDraws(const std::string& drawFile, int32_t from, int32_t to, DrawSet& out, std::string* error);
// A tip list (".qxt", ".tmp" in any case) is a pseudo-draw list.
bool IsPseudoList(const std::string& path);
// Every row of a tip list as one draw; step(row, rows) as in Load (rows / 30),
// returning false stops (an error "stopped").
bool PseudoListDraws(const std::string& path, bool inverted, DrawSet& out,
                     const RunProgress& step, std::string* error);
// Typed pseudo draws: the five number cells of each row (an empty cell
// holds no number; any other value must be a whole number 1..50 once
// rounded). rowNumbers name the rows in messages.
bool PseudoRowDraws(const std::vector<std::array<std::string, 5>>& cells, const std::vector<int32_t>& rowNumbers,
                    DrawSet& out, std::string* error);

// Where a run starts: 1 and the results cleared when they were counted
// against another source or when every row has one; else (resumption) the
// first row without a result when a result file exists.
int32_t StartRow(TipRowTable& t, const std::string& key, bool resultFileExists);

// Progress rows of a count over n rows: n / ProgressStep(n) + 1.
int32_t CountInterval(int32_t rows);

// Counts the shown rows from `start` on. step(row, rows) is called before row
// `row` when row < 51 or it is a multiple of `interval` (for a long list also
// with `start` while the room for its results and its table of every row are
// made); returning false stops there.
// Every row gets a result, an odd one (a 0, a repeated number, one above 50)
// counted as its numbers stand. Returns the row after the last counted (rows
// + 1 when complete).
int32_t CountRows(TipRowTable& t, const modTrefferzaehlung::Klassenzaehler& z, bool inverted, int32_t start,
                  int32_t interval, const RunProgress& step = {});

// --- the draw range by list positions ---

// 1-based position of the first entry whose trimmed text equals the
// trimmed text; 0 when none.
int32_t EntryPosition(const std::vector<std::string>& entries, const std::string& text);
// The from-position of a range of n draws ending at `to`: at most the first
// draw, n < 1 gives the to-draw alone.
int32_t FromForCount(int32_t to, int64_t n);

} // namespace tiprowcompare
