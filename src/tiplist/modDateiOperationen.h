#pragma once
// The tip list's companion INI file, names of new lists and free numbered
// file names.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace modDateiOperationen {

// Companion file of a list (".qxt" -> ".ini", whatever the case of the
// extension) and the list of a companion file (the open list for its own
// companion; else an existing list whose name differs only in case is
// found). Both come from TipListSides.
std::string TipplisteIniPath(const std::string& listPath);
std::string TipplistePathOfIni(const std::string& iniPath);

// Derives the number choice from the rows of the companion file's list (a
// missing list is created empty), sets the number-choice globals and writes
// the companion file's base keys. When the list cannot be read whole nothing
// is written: false with the reason (and the companion file's system error
// in `err`, when it could not be written).
bool WriteTipplisteIni(const std::string& iniPath, const std::string& systemText, const std::string& systemNumbers,
                       std::string* error = nullptr, int* err = nullptr);
// The same for a list whose row count and number counts (count[1..50]) the
// caller already holds: the list is not read again.
bool WriteTipplisteIni(const std::string& iniPath, const std::string& systemText, const std::string& systemNumbers,
                       int64_t rows, const std::array<int64_t, 51>& count, std::string* error = nullptr,
                       int* err = nullptr);

// Path for a new list in the tip folder, named after the date and time:
// "Tipps_2026-12-12_1405.qxt", or "Tipps_2026-12-12_1405_2.qxt" when that
// list (in any case) or its companion file exists.
std::string NewTipplisteName();
std::string NewTipplisteName(const std::tm& now);
// How a window announces that name (a box titled kNewNameTitle).
std::string NewNameNotice(const std::string& path);
inline constexpr const char* kNewNameTitle = "Tipp öffnen";

// Makes `neu` (a NewTipplisteName) the new, empty current list with its
// companion file.
void NewTippliste(const std::string& neu);

// The first numbered variant of path that does not exist: Liste(1).qxt,
// Liste(2).qxt ... (zeros > 0: Liste(0001).qxt with zeros 3).
std::string GetFreeFileName(const std::string& path, int16_t zeros);

// What the check of the chosen numbers leaves the window to tell.
struct WahlzahlPruefung {
    std::string reduziert;   // the numbers dropped, for a box titled kWahlzahlTitel
    std::string fehler;      // the check failed (the companion untouched), for a box titled "TIRVO2022"
};
inline constexpr const char* kWahlzahlTitel = "WAHLZAHLPRÜFUNG";

// Drops from the list's chosen numbers those no row contains any more. An
// empty path means the current list.
WahlzahlPruefung CheckWahlzahlen(const std::string& listPath);

} // namespace modDateiOperationen
