#pragma once
// The tip list's companion INI file, names of new lists and free numbered
// file names.
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace modDateiOperationen {

// Companion file of a list (".qxt" -> ".ini", whatever the case of the
// extension) and the list of a companion file (the existing list whose
// companion it is by that rule, also one whose name differs only in case).
// Both come from TipListSides, whichever list is open.
std::string TipplisteIniPath(const std::string& listPath);
std::string TipplistePathOfIni(const std::string& iniPath);

// Derives the number choice from the rows of the companion file's list (a
// missing list is created empty), sets the number-choice globals and writes
// the companion file's base keys. When the list cannot be read whole nothing
// is written: false with the reason (and the companion file's system error
// in `err`, when it could not be written).
bool WriteTipplisteIni(const std::string& iniPath, const std::string& systemText, const std::string& systemNumbers,
                       std::string* error = nullptr, int* err = nullptr);
// The same from the rows at `rowsPath` (new rows about to take the list's
// place): the companion describes them, not the rows the list holds now.
bool WriteTipplisteIniOfRows(const std::string& iniPath, const std::string& rowsPath, const std::string& systemText,
                             const std::string& systemNumbers, std::string* error = nullptr, int* err = nullptr);
// The same for a list whose row count and number counts (count[1..50]) the
// caller already holds: the list is not read again.
bool WriteTipplisteIni(const std::string& iniPath, const std::string& systemText, const std::string& systemNumbers,
                       int64_t rows, const std::array<int64_t, 51>& count, std::string* error = nullptr,
                       int* err = nullptr);

// The system text of a companion the direct transfer wrote.
inline constexpr const char* kDirektText = "DIREKTÜBERNAHME";

// The number choice's direct transfer: `row` appended after the last whole
// row of the list and its companion written anew from the rows
// ("DIREKTÜBERNAHME", the numbers `zahlen`), as one change of the list
// through its owner. A journal beside the list names the change before the
// row is written, so a kill leaves the list without the row or, at its next
// opening, with the row and its companion; a failure puts both files back.
struct Direktuebernahme {
    bool ok = false;
    bool refused = false;   // the list may not be written: nothing changed
    int64_t zeile = 0;      // the new row's number
    std::string datei;      // the file that failed (the list or its companion); "" when `error` says all
    int err = 0;            // its system error (0 when none)
    std::string error;      // the reason as text
};
Direktuebernahme DirektAlsTippreihe(const std::string& listPath, const std::string& iniPath, const TippSatz& row,
                                    const std::string& zahlen);
// Completes a direct transfer a kill left half done (its journal beside the
// list). True when there was none or it is complete; false with the reason.
bool FinishInterruptedTransfer(const std::string& listPath, const std::string& iniPath, std::string* error);

// The aligned values of [SYSTEMAUSWAHL] TIPP-ANZAHL and "TIPPS NACH
// FILTERUNG": of a row count, or of a count as a system's name states it
// ("2.345"). Every writer of a companion's counts takes them from here.
std::string TippAnzahlValue(int64_t rows);
std::string TippAnzahlValue(std::string_view count);
std::string NachFilterungValue(int64_t rows);
std::string NachFilterungValue(std::string_view count);
// Both of them set to `rows` in one write of the companion `iniPath`, with
// "DATEI " "Name " = `listPath` when one is given; every other key stays.
// For a change that leaves the list with other rows than its companion
// counts. False with the reason.
bool WriteRowCounts(const std::string& iniPath, int64_t rows, std::string* error = nullptr,
                    const std::string& listPath = {});

// Path for a new list in the tip folder, named after the date and time:
// "Tipps_2026-12-12_1405.qxt", or "Tipps_2026-12-12_1405_2.qxt" when that
// list (in any case) or its companion file exists.
std::string NewTipplisteName();
std::string NewTipplisteName(const std::tm& now);
// `<tip folder>/<stem><ending>`, or with "_2", "_3" … after the stem when a
// file of that name (in any case) is there, or `alsoTaken` says so of it.
std::string FreeNameInTipFolder(const std::string& stem, const std::string& ending,
                                const std::function<bool(const std::string&)>& alsoTaken = {});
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
// The same for the rows of `rowsPath` (the survivors a change is about to
// swap in) and the chosen numbers of the companion `iniPath`.
WahlzahlPruefung CheckWahlzahlen(const std::string& rowsPath, const std::string& iniPath);

} // namespace modDateiOperationen
