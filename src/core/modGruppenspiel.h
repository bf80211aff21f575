#pragma once
// Group play: every five-number row of the groups' numbers whose hits in
// each group lie within the group's range, written as tip-list rows in
// ascending IdNr. The table is read (and its cells tidied) once before the
// rows are enumerated; the enumeration itself needs only bit masks.
#include "core/modGruppenDatei.h"
#include "platform/RunProgress.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modGruppenspiel {

struct Gruppe {
    uint64_t maske = 0;  // bit z for number z
    int von = 0, bis = 0;
};

// "A x B ... allen Gruppen" in the last row: at most A groups with exactly B
// hits, none with more.
struct Regel {
    bool aktiv = false;
    int a = 0, b = 0;
};

struct Gruppen {
    std::vector<Gruppe> gruppen;
    Regel regel;
    std::vector<uint8_t> pool;  // ascending
};

inline constexpr const char* kAlleGruppen = "allen Gruppen";

// Removes the rows whose numbers cell is blank and names the rest anew;
// true when a row was removed.
bool RemoveEmptyGroups(std::vector<modGruppenDatei::Zeile>& rows);

// Reads the groups of the table as a run does: numbers rewritten as two
// digits (commas, full stops and double blanks as separators, numbers outside
// 1..50 and other words dropped), VON and BIS clamped to 0..5, a 0..0 group
// emptied, the last row taken as the all-groups rule when it is one.
Gruppen PrepareGroups(std::vector<modGruppenDatei::Zeile>& rows);

// True when a row (its numbers as bits) passes every group and the rule.
bool Accept(const Gruppen& g, uint64_t row);

struct Ergebnis {
    enum Status { Ok, Stopped, Failed } status = Ok;
    int64_t examined = 0, written = 0, total = 0;
    std::string error;
};

inline constexpr int64_t kGruppenspielSchritt = 32768;

// Writes every accepted row into a fresh file `target` (IdNr, the numbers,
// slip number "0"; all else 0). A target that cannot be written ends the run
// as Failed. `progress` (rows tested, rows to test) is called after about
// every `schritt` rows tested (a point of the run that is the same on every
// machine) and once at the end; false stops the run (the rows written so far
// stay). `geschrieben` hears the rows written so far just before each call.
Ergebnis Generate(const Gruppen& g, const std::string& target, const RunProgress& progress = {},
                  int64_t schritt = kGruppenspielSchritt,
                  const std::function<void(int64_t written)>& geschrieben = {});

// Puts a finished file's rows on the disk before it takes a list's place.
bool Sync(const std::string& path, std::string& error);

} // namespace modGruppenspiel
