#pragma once
// Shortening a tip list to its marked rows.
#include <cstdint>
#include <string>

namespace modShorten {

struct Result {
    bool ok = false;
    int64_t rows = 0;   // rows before
    int64_t kept = 0;   // marked rows written
    std::string error;
};

// Writes the rows whose Markiert is 1 (slip number "0000000", all else
// unchanged) in list order to the list's ".tmp" work file and renames it over
// the list once complete; progress "kept/rows" in status panel 4 every
// rows / 13 + 1 rows and once at the end. On a failure the list stays as it
// was and no work file is left. A list with rows of which none is marked is
// refused the same way: the shortening never empties a list.
Result ShortenToMarked(const std::string& listPath);

// Rows between two progress texts: rows / 13 + 1.
int64_t StatusInterval(int64_t rows);

} // namespace modShorten
