#pragma once
// The pseudo-draw lists both comparison windows keep in the folder
// PseudoTipps: one draw a line, the number fields z1..z5, e1, e2 separated
// by ";". Older lists begin each line with its row number; the reader drops
// it. Fields stay text: only the count takes their values.
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modPseudoziehungen {

// z1..z5, e1, e2 of one pseudo draw, as typed or read.
using Zeile = std::array<std::string, 7>;

// A tip list (".qxt") or an inverted one (".tmp"), in any case: read as
// records, never as text.
bool IsTipList(std::string_view path);

// The fields of one line: ": " and "," count as separators, runs of up to
// four blanks as one, blanks at both ends are dropped, then every blank, ";"
// and tab separates two fields (so "05; 11" gives 05, an empty field, 11).
std::vector<std::string> SplitFields(std::string_view line);

struct Liste {
    std::vector<Zeile> rows;
    // Some line carried a row number (more than seven fields), now dropped.
    bool rowNumbersDropped = false;
};

// The lines of a list's text (CR LF or LF ends a line); blank lines are
// skipped. A line of more than seven fields starts with its row number,
// which is dropped; fields beyond seven fall away. step(i, n) is called
// before line i (from 0) of n; returning false stops (false returned).
bool ParseText(std::string_view text, Liste& out, const RunProgress& step = {});

enum class Geladen {
    Loaded,      // rows read
    Missing,     // no such file: an empty list, made by the first change
    Empty,       // a file of 0 bytes: nothing to show, the list stays as it was
    NoTextList,  // no path, or a tip list: nothing to show, the list stays
    Stopped,     // step said stop
    Failed,      // the file cannot be read (error says why)
};
Geladen LoadPseudoList(const std::string& path, Liste& out, std::string* error = nullptr,
                       const RunProgress& step = {});

// A row's line: the fields from the first filled to the last filled one,
// trimmed, joined by ";" (an empty field between filled ones stays empty).
std::string LineOf(const Zeile& z);
// The row number shown after a write: i padded with zeros to the digits of
// count ("01" .. "12").
std::string NrText(int64_t i, int64_t count);

// Writes the rows, one line each ended by CR LF, through a work file; false
// with a reason (and the system error in `err`, when there is one), without
// touching the file, when it fails or when the path is empty or names a tip
// list.
bool WritePseudoList(const std::string& path, const std::vector<Zeile>& rows, std::string* error = nullptr,
                     int* err = nullptr);
// Rows of a mixing run ("05 11 23 38 47") as lines "05;11;23;38;47".
bool WriteGeneratedRows(const std::string& path, const std::vector<std::string>& rows,
                        std::string* error = nullptr, int* err = nullptr);

// "<list without .txt>D.txt", the name the repeats log of a mixing run takes
// beside a list saved from it; empty when the name does not end in ".txt".
std::string RepeatsLogName(const std::string& listPath);
// Renames the repeats log after the list; never replaces an existing file.
bool RenameRepeatsLog(const std::string& logPath, const std::string& listPath, std::string* error = nullptr);

} // namespace modPseudoziehungen
