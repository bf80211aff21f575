#pragma once
// Marking rows of the tip-row comparison by position, by O/U split, by
// result ranges and by contained number combinations. Every run reads the
// table's arrays and returns the rows to mark as shown rows (from 1, in
// grid order); the window puts them into its grid.
#include "analysis/tiprowcompare/TipRowTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tiprowcompare {

// --- menu "Markieren": 0 odd rows, 1 even rows, 2 every row ---
std::vector<int32_t> RowsByPosition(int32_t rows, int which);

// --- menu "Auswahl": 16 entries, separators have an empty pattern ---
inline constexpr int kTakenEntries = 16;
std::string_view TakenCaption(int index);
std::string_view TakenPattern(int index);
// The rows whose O/U text occurs in the pattern ("2/3-3/2-4/1").
std::vector<int32_t> RowsByPattern(const TipRowTable& t, std::string_view pattern);

// --- quick selection by result ranges ---
inline constexpr int kQuickOptions = 14;
std::string_view QuickCaption(int option);
// The tip-grid column whose caption equals the option's caption; 0 when the
// grid has none (such an option can never match and is not tested).
int QuickColumn(int option);
struct QuickOption {
    bool ticked = false;
    std::string range;  // "low-high", blanks ignored
};
using QuickOptions = std::array<QuickOption, kQuickOptions>;
// Rows whose value in any ticked option's column lies in its range. A range
// of two characters or fewer is skipped; a longer one without "-" loses its
// tick (and the row it met stays unmarked); "-12" is 0..12, "12-" 12..0.
std::vector<int32_t> RowsByRanges(const TipRowTable& t, QuickOptions& options);
bool AnyQuickOptionTicked(const QuickOptions& options);

// --- number combinations ("12 33"): a plain substring of the row's numbers
// text, so only numbers standing next to each other in the row match ---
bool RowHasCombination(const TipRowTable& t, int32_t shownRow, std::string_view combination);
std::vector<int32_t> RowsWithCombination(const TipRowTable& t, std::string_view combination);
// Rows holding any of the combinations (empty ones match nothing).
std::vector<int32_t> RowsWithAnyCombination(const TipRowTable& t, const std::vector<std::string>& combinations);
// counts[j] = rows holding combination j (1-based), counts[0] = their sum.
std::vector<int32_t> CountCombinations(const TipRowTable& t, const std::vector<std::string>& combinations);
// The stem of a proposed join name: "A.qxt" gives "A_".
std::string JoinStem(const std::string& listFileName);
// The eight combinations a command line ending in "x" adds.
std::vector<std::string> TestCombinations(const std::string& commandLine);

} // namespace tiprowcompare
