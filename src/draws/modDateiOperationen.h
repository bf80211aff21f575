#pragma once
// The sorted copy of the draw record file.
#include "core/Records.h"

#include <optional>
#include <string>
#include <vector>

namespace modDateiOperationen {

// Path of the sorted copy: the draw record file's ".dat" becomes "S.dat".
std::string SortiertPfad(const std::string& ziehungsDatei);

// Writes the records as the sorted copy at `sortiertPfad` (work file and
// rename): each record's main numbers and Euro numbers ascending. False,
// the old copy left as it was, when a record lacks five distinct numbers
// 1..50 or two distinct Euro numbers, or the file cannot be written.
// `grund` gets the file and its reason, or the draw that is refused.
bool SchreibeSortiert(const std::string& sortiertPfad, std::vector<ZiehungSatz> recs, std::string* grund = nullptr);
// The bytes of that sorted copy; none when a record is refused as above.
std::optional<std::string> SortiertBytes(std::vector<ZiehungSatz> recs);

// Sets gZiehungsDateiSortiert and rebuilds the sorted copy from
// gZiehungsDatei: every record with its main numbers and its Euro numbers
// ascending. The copy is written through a work file; on an error (a draw
// without five distinct numbers 1..50 or two distinct Euro numbers, a file
// that cannot be written) the old copy stays and the result is false with
// the reason in `grund`: the window then shows SortierFehlerText(grund) under
// SortierFehlerTitel().
bool SortZiehungen(std::string* grund = nullptr);

inline constexpr const char* kSortierFehler = "Fehler beim Sortieren der Ziehungsergebnisse!";
// kSortierFehler with the file and the reason below it.
std::string SortierFehlerText(const std::string& grund);
// "TIRVO2022-<lottery>"
std::string SortierFehlerTitel();

} // namespace modDateiOperationen
