#pragma once
// The complement of a tip list: every combination of 5 of 50 the list does
// not hold, in ascending IdNr order. A list holding more than half of all
// combinations is cheaper to count against through its complement.
#include "platform/RunProgress.h"

#include <cstdint>
#include <string>

namespace TipListInvert {

// Above this many rows the complement is the smaller list (half of all).
inline constexpr int64_t kRatsamAb = 1059400;

// "<list>.tmp" beside the list (never the list itself).
std::string InvertedPath(const std::string& list);

// True when a list of `rows` rows is worth inverting: more than half of all
// combinations and not all of them.
bool Ratsam(int64_t rows);

// True when a combination stands in two rows of the list (in any order of
// its numbers). The complement holds each combination once, so counting
// through it counts such a list's repeats once: it is no list to invert.
// Rows that are no combination are no repeat (the inversion refuses them);
// false for a list that cannot be read.
bool HatWiederholung(const std::string& list);

// Whether to offer the inversion of a pseudo list of `rows` rows: worth it
// (Ratsam) and counting alike through the complement (no repeat).
bool Anbieten(const std::string& list, int64_t rows);

struct Result {
    int64_t rows = -1;       // records written; -1 on a failure
    int64_t distinct = 0;    // distinct combinations of the list
    std::string error;       // why it failed
    bool Ok() const { return rows >= 0; }
};

// Marks the list's combinations in a bit table (a row that is not five
// distinct numbers 1..50, in any order, fails the inversion), then walks all
// combinations in order and writes those not marked as tip rows (IdNr, the
// five numbers, every other field 0) through a work file that replaces `out`
// only when complete. progress(row, rows) is called at every Int(rows / 14)
// rows of the first pass; returning false stops (an error "abgebrochen").
// `out` must not name the list.
Result InvertTipList(const std::string& list, const std::string& out,
                     const RunProgress& progress = {});

} // namespace TipListInvert
