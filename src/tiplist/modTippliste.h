#pragma once
// The open tip list's file work: the clean-up pass of an opening, slip
// numbers, the checks of typed numbers and the row/slip arithmetic.
#include "core/Records.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace modTippliste {

inline constexpr int32_t kMaxIdNr = 2118760;
inline constexpr long kMaxScheinNr = 9999999;

// Rows per slip as used for grouping: below 1 counts as 1.
int TipsPerSlip(int tippsProSchein);
// Slip of row r (1-based) and slip count of a list of `rows` rows.
int64_t SlipOfRow(int64_t r, int tippsProSchein);
int64_t SlipCount(int64_t rows, int tippsProSchein);
bool StartsSlip(int64_t r, int tippsProSchein);

// Two digits ("07"); values above 99 keep their digits.
std::string TwoDigits(int v);
// A trimmed text of digits only, as a number; -1 when it is none.
long NumericValue(const std::string& s);

// Text holds exactly five blank/sep-separated numbers 1..50, none twice.
bool CheckTippZahlen(const std::string& text, char sep);
// Trimmed text holds at least two numbers 1..anzStars, the first two differ.
bool CheckEuroZahlen(const std::string& text, char sep, int anzStars);

// IdNr of five numbers in any order; 0 when they are not five different
// numbers 1..50.
int32_t IdNrOfZahlen(const uint8_t z[5]);

// A slip-numbering session: the numbers a list carries are read once (Fill),
// then every row or slip is numbered without another look at the list. The
// first row of a slip gets a new random number that no row of the list
// carries and no earlier draw of the session gave; the other rows take the
// number of the row before. Used numbers are kept in a bit table over
// 1..9,999,999. The opening's clean-up pass and the slip-number editor both
// number through a session.
class ScheinNrVergabe {
public:
    explicit ScheinNrVergabe(int tippsProSchein);
    ~ScheinNrVergabe();
    ScheinNrVergabe(const ScheinNrVergabe&) = default;
    ScheinNrVergabe& operator=(const ScheinNrVergabe&) = default;
    // Marks every slip number the list at `listPath` carries as used; false
    // with a reason when the list cannot be read whole (the session then
    // must not be used to number that list).
    bool Fill(const std::string& listPath, std::string* error = nullptr);
    void MarkUsed(long value);
    bool IsUsed(long value) const;
    void ClearUsed();
    // A new number 1..9,999,999 not used yet; it counts as used from now on.
    long Draw();
    // The same as 7 digits with leading zeros.
    std::string NewNumber();
    static void Format7(long value, char out[7]);
    // The number for row r (1-based) given the stored number of row r - 1.
    std::string ForRow(int64_t r, const std::string& previousRowNumber);
    // The same into a row's field: row r of rows numbered in list order gets
    // a new number when it starts a slip, else `previous` (row r - 1's field).
    void NumberRow(int64_t r, char scheinNr[7], const char previous[7]);
    int TipsPerSlip() const { return tips_; }
    static std::mt19937& Random();

private:
    int tips_;
    std::vector<uint64_t> used_;
};

// Rows of a list by FilterTreffer (0..30) and which of those groups hold a
// marked row.
struct FilterSums {
    int64_t sums[31] = {};
    bool marked[31] = {};
    bool anyMarked = false;
    bool damaged = false;   // a row with more than 30 passed filters (not a failed read)
};

struct CleanResult {
    bool ok = false;
    int64_t rows = 0;        // rows read
    int64_t kept = 0;        // rows the list holds afterwards
    int64_t numbered = 0;    // rows that got a slip number
    bool rewritten = false;  // the list was written anew
    std::string error;       // what failed
    // with countSums: the filter sums of the rows the list holds afterwards,
    // or false with a reason when a row has more than 30 passed filters
    bool sumsOk = false;
    FilterSums sums;
    std::string sumsError;
};

// The clean-up pass of an opening: rows without a slip number get one (slips
// counted by the rows' places in the cleaned list), every row of a slip its
// slip's number, and a list numbered for one of the `earlierTips` counts of
// tips a slip (every slip of that count with one number) new numbers for the
// slips that would repeat an earlier slip's; rows with a number
// outside 1..50 or a Euro number above anzStars are dropped (as are rows with
// a number twice), an IdNr out of range is recomputed. The list is read once;
// a list that needs none of this is left as it is (not even rewritten).
// Otherwise the rows are streamed into the list's ".tmp" work file, which
// replaces the list by a rename only when it is complete. Any failure, a read
// that fails or ends early included, leaves the list byte for byte as it was.
// A list without a single valid row is left as it is (ok, kept 0).
// With countSums the filter sums are gathered in the same read, so that an
// opening reads the list once.
CleanResult CleanTippliste(const std::string& path, int tippsProSchein, int anzStars, bool countSums = false,
                           const std::vector<int>& earlierTips = {});

// The filter sums read once with strict errors. False with a reason when the
// list cannot be read whole or a row's FilterTreffer is above 30; `sums` then
// holds the counts gathered so far.

bool CountFilterSums(const std::string& path, FilterSums& out, std::string* error = nullptr);

} // namespace modTippliste
