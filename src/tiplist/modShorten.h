#pragma once
// Shortening a tip list to its marked rows.
#include "tiplist/modDateiOperationen.h"

#include <cstdint>
#include <optional>
#include <string>

namespace modShorten {

struct Result {
    bool ok = false;
    int64_t rows = 0;   // rows before
    int64_t kept = 0;   // marked rows written
    std::string error;
    // the check of the chosen numbers the companion went through, for the
    // window's boxes
    std::optional<modDateiOperationen::WahlzahlPruefung> wahlzahlen;
};

// Writes the rows whose Markiert is 1 in list order to the list's ".tmp" work
// file and renames it over the list once complete; progress "kept/rows" in
// status panel 4 every rows / 13 + 1 rows and once at the end. A kept row
// keeps every column but its slip number: the kept rows fall into other
// slips (of `tippsProSchein` rows), so each slip of the shortened list gets a
// new number, as an opening gives rows without one, and its rows share it.
// On a failure the list stays as it was and no work file is left. A list with
// rows of which none is marked is refused the same way: the shortening never
// empties a list.
// Given the list's companion, the kept rows and the companion go in as one
// change (tiplist::SwapIn): the companion counts the kept rows in
// TIPP-ANZAHL and "TIPPS NACH FILTERUNG" and loses the chosen numbers no
// kept row holds, so a kill leaves both of before or both of after.
Result ShortenToMarked(const std::string& listPath, int tippsProSchein, const std::string& companion = {});

// Rows between two progress texts: rows / 13 + 1.
int64_t StatusInterval(int64_t rows);

} // namespace modShorten
