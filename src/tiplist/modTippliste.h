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

// Whole number with the thousands separator ("1.234.567").
std::string FormatCount(int64_t n, const std::string& thousandsSep);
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

// Slip numbers: the first row of a slip gets a new random number no row of
// the list carries, the other rows the number of the row before. Used
// numbers are kept in a bit table over 1..9,999,999.
class ScheinNrVergabe {
public:
    explicit ScheinNrVergabe(int tippsProSchein);
    void MarkUsed(long value);
    bool IsUsed(long value) const;
    void ClearUsed();
    // A new number 1..9,999,999 not used yet; it counts as used from now on.
    long Draw();
    // The same as 7 digits with leading zeros.
    std::string NewNumber();
    static void Format7(long value, char out[7]);
    // The number for row r given the stored number of row r - 1.
    std::string ForRow(int64_t r, const std::string& previousRowNumber);
    static std::mt19937& Random();

private:
    int tips_;
    std::vector<uint64_t> used_;
};

struct CleanResult {
    bool ok = false;
    int64_t rows = 0;       // rows read
    int64_t kept = 0;       // rows written
    int64_t numbered = 0;   // rows that got a slip number
    std::string error;      // what failed
};

// The clean-up pass of an opening: rows without a slip number get one (slips
// counted by the rows' places in the cleaned list), rows
// with a number outside 1..50 or a Euro number above anzStars are dropped (as
// are rows with a number twice), an IdNr out of range is recomputed. The list
// is streamed in blocks into `<list>.tmp`, which replaces the list by a
// rename only when it is complete; on failure the list stays as it was.
CleanResult CleanTippliste(const std::string& path, int tippsProSchein, int anzStars);

// The slip number of row r of the list at `path` as the opening would give
// it: a fresh number for a slip's first row (none of the list's numbers), the
// stored number of row r - 1 otherwise.
std::string NeueScheinNrFuerListe(const std::string& path, int64_t r, int tippsProSchein);

} // namespace modTippliste
