#pragma once
// Column sums of the selected rows of the tip-row comparison as a block of
// the sum protocol, and the protocol file itself: a text file only ever
// appended to, with a three-line head.
#include "analysis/tiprowcompare/TipRowTable.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace tiprowcompare {

inline constexpr const char* kSumHeaderStart = "AUSWAHL-BEZEICHNER         Tippanzahl";
inline constexpr int kLabelWidth = 25;

struct SumBlock {
    int64_t rows = 0;
    std::string pattern;  // "2/3 3/2": the O/U splits of the rows, rising
    std::string header;   // caption line
    std::string values;   // the sums laid out under the captions
};

// Sums the columns "5+0", "4+0" and "3+0" (those shown: visible[0..2]) over
// the selected rows; their total stands under "Gewinne", which is that very
// total and is not added again. A field is one character wider than its sum
// or its caption, and at least 4. nullopt when no row is selected.
std::optional<SumBlock> ColumnSums(const TipRowTable& t, const std::array<bool, 3>& visible = {true, true, true});

// The four protocol lines of a block: header, rule, data line, empty line.
// nullopt when the label is longer than 25 characters.
std::optional<std::vector<std::string>> SumLines(const SumBlock& block, const std::string& label);

// The head of a new protocol: path line, creation time, one blank.
std::vector<std::string> ProtocolHead(const std::string& path, const std::tm& created);

// Appends text and CR LF to the file (created when missing). False with a
// reason.
bool AppendProtocolLine(const std::string& path, const std::string& text, std::string* error = nullptr);

} // namespace tiprowcompare
