#pragma once
// Joining marked rows of a tip list into a new list and splitting a list
// into lists of consecutive rows, both in the order the grid shows them.
// The source is mapped and read by record number; every new list is written
// through a work file beside it and renamed into place when complete, so a
// list of the same name is replaced whole or not at all.
#include "analysis/tiprowcompare/TipRowTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tiprowcompare {

// A typed list name holding a folder ("/" or "\") is refused.
bool NameHasFolder(const std::string& name);
inline constexpr const char* kNameWithFolder = "Der Dateiname darf keine Ordnerangabe enthalten.";

// The record numbers of the rows in the order the grid shows them: all
// rows, or the selected ones only.
std::vector<int32_t> GridRecords(const TipRowTable& t, bool selectedOnly);

// The join's answer with every ".qxt" removed; blanks stay.
std::string JoinName(const std::string& answer);

// Writes the records `records` (1-based record numbers of `source`) in this
// order as the new list `target`, with ScheinNr "0" and Markiert 0.
// progress(i, n) is called after row i when i is a multiple of interval.
// False with a reason (a record number outside the list included), and the
// system error where writing the target failed; no target is left then.
bool JoinRows(const std::string& source, const std::vector<int32_t>& records, const std::string& target,
              int32_t interval, const std::function<void(int64_t done, int64_t total)>& progress,
              std::string* error = nullptr, int* err = nullptr);

// Rows per split list: rows / n rounded up.
int64_t SplitBlockSize(int64_t rows, int32_t n);
// "<folder>/<base>_<k>.qxt"
std::string SplitListPath(const std::string& folder, const std::string& base, int32_t k);

// Splits the records of `source` named by `records` (the grid's rows in
// grid order) into n lists of SplitBlockSize(rows of the file, n) rows:
// list k gets the grid rows d*(k-1)+1 .. d*k. A list whose rows would run
// past the last grid row is the last one written (it may be empty). The
// paths written are added to `written`. n must lie in 1..32767. False with
// a reason; lists written before stay. `mayWrite` (when given) is asked
// before each list: false ends the split there, without a reason.
using MayWriteList = std::function<bool(const std::string& path)>;
bool SplitRows(const std::string& source, const std::vector<int32_t>& records, int32_t n, const std::string& folder,
               const std::string& base, std::vector<std::string>* written = nullptr, std::string* error = nullptr,
               const MayWriteList& mayWrite = {});

} // namespace tiprowcompare
