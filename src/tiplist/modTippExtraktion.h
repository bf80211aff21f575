#pragma once
// Rows of a base list that consist only of the chosen numbers (system and
// bank numbers) become the open list; when none qualifies, a report tells how
// many base rows hold how many of them.
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <string>

namespace modTippExtraktion {

enum class Mode { SystemOnly, Komplett, Teilweise };

// Entries of a blank-separated number text ("" has none).
int CountEntries(const std::string& zahlen);

struct Result {
    bool ok = false;                  // both lists could be read and written
    int64_t rows = 0;                 // base rows read
    int64_t kept = 0;                 // rows extracted
    std::array<int64_t, 52> matches{};  // base rows by weight (10 per bank, 1 per system number)
    std::string error;
    bool stopped = false;             // progress said stop: the list stays as it was
};

// Streams the base list once. When rows qualify, the list at `listPath` is
// replaced by exactly those rows (unchanged) through its ".tmp" work file;
// otherwise it stays as it was. The base list may be the list itself.
// progress(read, rows) comes every tenth of the rows and at the end, with
// *keptSoFar (when given) the rows kept up to there; false stops, leaving the
// list as it was and no work file. The rows and the companion's keys
// (WriteCompanionKeys) take their places in one change: a companion that
// cannot be written leaves the list as it was. `companion` is empty only for
// a list that has none.
Result Extract(const std::string& basePath, const std::string& listPath, const std::string& companion,
               const std::string& systemzahlen, const std::string& bankzahlen, Mode mode,
               const RunProgress& progress = {}, int64_t* keptSoFar = nullptr);

// The companion's keys after an extraction of `kept` rows from `basePath`
// ("SYSTEM", "TIPP-ANZAHL", "PATH"; "TIPPS NACH FILTERUNG" goes), in one
// rewrite of it. False with the file and the reason.
bool WriteCompanionKeys(const std::string& companion, const std::string& basePath, int64_t kept,
                        std::string* error);

// The lines of the report shown when no row qualified (k = chosen numbers).
std::string MatchReport(const Result& r, int k);

// Companion-file values after an extraction of `kept` rows from `basePath`.
std::string SystemValue(const std::string& basePath, int64_t kept);   // 113 characters when it fits
std::string PathValue(const std::string& basePath);                    // padded to 108, then "ERZEUGT"

} // namespace modTippExtraktion
