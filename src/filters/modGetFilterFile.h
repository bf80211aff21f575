#pragma once
// FILTER.DAT: the filter values of every combination.
namespace modGetFilterFile {
void RebuildLayoutFilters();
void CheckFilterVersion(int filterNr, int value);
} // namespace modGetFilterFile

// --- applying and removing filters, row marks ---
#include "core/Records.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modGetFilterFile {

// Applies filter n (1..15) to the list: flag n of each row is set when the
// macro's [FLAG] entry allows the row's value in FILTER.DAT, else cleared;
// FilterTreffer, gFilterAnzahl(n) and gFiltersummen are recounted, and
// [VERWENDET] FILTER is written. An empty macroPath means gMakroDatei. A
// missing macro file or FILTER.DAT is told in a message and changes nothing;
// false then, and on a read or write failure (also told).
// The caller closes its own handle of the list before and rebinds it after.
bool ApplyFilter(const std::string& listPath, int n, const std::string& macroPath);
// Clears flag n in every row, recounts as above and records the filter as
// no longer used.
bool RemoveFilter(const std::string& listPath, int n, const std::string& macroPath);
// [VERWENDET] FILTER of the list's companion file from gFilterVerwendet.
bool SaveUsedFilters(const std::string& listPath);

// Filter pass over rows already in memory (the list in blocks): sets or
// clears flag n by the allowed values and the FILTER.DAT records `werte`
// (werte[id - firstId] for firstId <= id <= lastId; rows outside have no
// value and fail), recounts FilterTreffer, counts the rows by FilterTreffer
// and the rows that passed. True when some row changed.
struct FilterZaehler {
    int64_t passed = 0;
    int64_t summen[31] = {};
};
bool FilterRows(TippSatz* rows, int64_t count, int n, const std::bitset<256>& erlaubt, const FilterSatz* werte,
                int64_t firstId, int64_t lastId, FilterZaehler& z);

// What the shortening button shows after a change of marks.
struct ShortenButton {
    bool enabled = false;
    std::optional<bool> visible;   // none: left as it is
};

// Sets Markiert to value in every row that passed exactly `hits` filters.
bool MarkTipsByHits(const std::string& listPath, int hits, int value);
// Sets Markiert of one row (1-based).
ShortenButton MarkTipp(const std::string& listPath, int32_t row, int value);
// Sets Markiert of every row.
ShortenButton MarkAllTipps(const std::string& listPath, int value);

// One entry of the count list as shown: ticked, and its text.
struct TippwahlEintrag {
    bool ticked = false;
    std::string text;
};
// [VERWENDET] LISTE and WERTE from the count list's entries 0 to 29; an empty
// list writes nothing.
bool SaveTippwahl(const std::string& listPath, const std::vector<TippwahlEintrag>& entries);

} // namespace modGetFilterFile
