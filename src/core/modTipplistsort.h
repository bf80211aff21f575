#pragma once
// Sorting a tip list into ascending IdNr order with one row per combination,
// by counting over the whole IdNr range (no comparison sort).
#include <cstdint>
#include <functional>
#include <string>

namespace modTipplistsort {

struct SortResult {
    bool sorted = false;      // the list was replaced by the sorted one
    int64_t before = 0;       // rows read
    int64_t after = 0;        // rows written
    bool hadSlipNumbers = false;
    std::string failure;      // why it could not be sorted, as the box says it; "" when sorted or no list
};

// Sorts the list at `path`. Of rows with the same IdNr the last in file order
// is kept; rows whose IdNr is 0 or no combination are dropped. Every row gets
// slip number "0". The list is replaced only by renaming the complete ".str"
// work file over it. `panel4` shows progress (empty: the main window's panel
// 4). The window tells the failure, a shortened list (`Shortened`) and then,
// when any row had a slip number, that they must be given anew.
// `take` puts the complete work file (`rows` rows) in the list's place, with
// whatever must change with the rows (the list's companion); without it the
// work file is renamed over the list. False with a reason: the list stays
// and the work file is gone.
using TakeRows = std::function<bool(const std::string& work, int64_t rows, std::string* error)>;
SortResult SortTipList(const std::string& path, const std::function<void(const std::string&)>& panel4 = {},
                       const TakeRows& take = {});

// The count of a sorted list that lost rows.
std::string Shortened(const SortResult& r);

} // namespace modTipplistsort
