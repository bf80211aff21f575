#pragma once
// Limit of shared 2-, 3- and 4-number combinations: an analysis counts how
// many rows of the open list hold each number and each pair, triple and
// quadruple; the run walks the list in file order and deletes a row while
// one of its k-number combinations is still held by more than "max." rows
// (each deletion lowers only those over-limit counts), unless the row holds
// a number that 5 rows or fewer hold. The survivors replace the open list
// or go into a new list beside it, with an optional list of the deleted rows.
//
// The combination files DAT/K2.dat, K3.dat, K4.dat give the text of the
// combination with IdNr r as record r (two-digit numbers, single blanks).
#include "filters/zusatz/modZusatzfilter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modZF02 {

// --- combination files ---
int RecordLength(int k);                    // 3k - 1
int64_t FullSize(int k);                    // records * record length
std::string CombinationFile(int k);         // <program folder>/DAT/K<k>.dat
// The text of k ascending numbers: «01 49 50».
std::string KombiText(const uint8_t* ascending, int k);

enum class FileState { Present, Written, Failed };
// Leaves a file of its full size alone; writes a missing one, or one of any
// other length, anew through a work file. Failed with a reason otherwise.
FileState CreateCombinationFile(const std::string& path, int k, std::string* error = nullptr);

// --- counts ---
inline constexpr int32_t kSchutz = 5;   // rows holding a number at or below this protect it

struct Zaehler {
    // slots 1..50: rows holding that number; slot 0: the protection threshold
    std::array<int32_t, 51> WahlzahlSummen{};
    // [k] for k = 2..4: slot r = rows holding the combination with IdNr r
    std::array<std::vector<int32_t>, 5> Kombis;
    int32_t rows = 0;
};

// Every combination table all zero at its full size.
void SizeKombiTables(Zaehler& z);

// One pass over the list: the numbers and the combinations of the sizes
// ticked in use[k]; `step(row, rows)` at every progress interval. False
// (the counts then all zero) with a reason when the list cannot be read, or
// without one when `step` answered false.
bool CountKombinationen(const std::string& listPath, const std::array<bool, 5>& use, Zaehler& z,
                        const RunProgress& step = {}, std::string* error = nullptr);

// --- the count grids ---
struct GridZeile {
    std::string text;
    int32_t anzahl = 0;
};
// Numbers held by at least one row, ascending, as two digits.
std::vector<GridZeile> WahlzahlZeilen(const Zaehler& z);
// Combinations of size k held by at least one row, in IdNr order, their
// texts read from the combination file. False with a reason when it cannot
// be read.
bool KombiZeilen(const std::string& kFile, int k, const std::vector<int32_t>& counts, std::vector<GridZeile>& out,
                 std::string* error = nullptr);
// Digits of the largest count: the width the counts are padded to.
int Breite(const std::vector<GridZeile>& rows);
std::string Gepolstert(int32_t n, int width);

// --- the run ---
// Judges rows in file order on its own copy of the counts; `deleted` gets
// each row that goes. A k outside 2..4 keeps every row.
modZusatzfilter::Criterion Begrenzer(const Zaehler& z, int32_t max, int k,
                                     std::function<void(const TippSatz&)> deleted = {});

// " max. 20 4er-Kombinationen"
std::string SettingsText(const std::string& maxText, const std::string& kText);

enum class Modus { NeueListe = 1, AktuelleListe = 2 };

struct Namen {
    std::string list;     // the list the survivors become
    std::string ini;      // its companion file (the protocol's)
    std::string tmp;      // survivor file
    std::string lList;    // the list of deleted rows
    std::string lIni;
    std::vector<std::string> existing;   // lists a new-list run would replace
    std::string error;    // a refused name
};
// In place: the open list, its companion, its work file.
Namen AktuelleListe(const std::string& openList, const std::string& openIni);
// A new list of the typed name (a file name only, ".qxt" added) in the open
// list's folder; refused when empty, with a folder part, or when it or its
// list of deleted rows would be the open list.
Namen NeueListe(const std::string& openList, const std::string& answer);
// The proposal: the open list's name with "(n)" appended, the first that is free.
std::string FreierName(const std::string& openList);

struct Lauf {
    Modus modus = Modus::AktuelleListe;
    Namen namen;
    int32_t max = 20;
    int k = 4;
    std::string settings;
    modZusatzfilter::RunOptions frame;   // status panels, stop flag, progress bar
    // New list only, asked once it came out: keep the list of deleted rows?
    std::function<bool()> keepDeleted;
};
struct LaufErgebnis {
    modZusatzfilter::RunResult run;
    bool lKept = false;       // the list of deleted rows was written
    std::string lError;       // it could not be written
};

// The run on the open list. In place it makes the backup pair and
// replaces the list; into a new list it leaves the open list and its backup
// pair alone, and the new list gets a copy of the open list's companion with
// the protocol. The deleted rows go to a work file that becomes lList only
// on a Yes; nothing of the run is left when no new list comes out.
LaufErgebnis RunFilter(const Zaehler& z, const std::string& openIni, const Lauf& lauf);

} // namespace modZF02
