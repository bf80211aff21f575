#pragma once
// The past-hits filter: for four hit classes (5, 4, 3, 2 numbers in common
// with a draw) a period of draws and the least and greatest number of draws
// of that period a row may have matched in exactly so many numbers. The run
// deletes the rows outside the limits of every ticked class, one pass per
// class over the survivors of the one before, and writes its line into the
// companion file's [FILTER] section. The passes are one change of the list
// (modZusatzfilter::RunPasses): it is replaced once, after the last, so a
// kill anywhere leaves it as before the run or as after all passes.
//
// Sound forms of the run:
// - the limits are checked before anything is touched (16-bit values);
// - a failed backup stops the run;
// - a stop request or a file error leaves the list and its companion file
//   as they were before the run (the backup pair stays for the take-back);
// - the protocol tells the whole run: its key goes only when the list holds
//   all its rows again, and its count is measured from the start;
// - only the classes whose pass ran are named in the line.
// Qt-free: the window hands in its status panels and progress callback.
#include "core/ModTools_progress.h"
#include "platform/RunProgress.h"
#include "core/modTrefferzaehlung.h"
#include "filters/zusatz/modZusatzfilter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modErfolgteZiehungen {

// Hit count k of class i (0..3): 5, 4, 3, 2.
inline constexpr int Trefferzahl(int klasse) { return 5 - klasse; }

// "FILTERNAME", "FILTER-EINSTELLUNGEN", "GELÖSCHT" in 120 characters.
std::string HeaderKey();
inline constexpr const char* kKey = "Erfolgte Ziehungen";

// The line's value: settings, blanks and the deleted count (grouped), so
// that key, "=" and value fill 120 characters; a settings text too long is
// cut so that one blank and the count still fit.
std::string ProtocolValue(const std::string& settings, int64_t deleted);

// The protocol after a pass: with rowsNow equal to rowsAtStart the key is
// removed; otherwise the header key (value " "), the line and the row count
// in [SYSTEMAUSWAHL] of iniPath. False with a reason when the file was not written.
bool WriteFilterProtocol(int32_t rowsAtStart, int32_t rowsNow, const std::string& settings,
                         const std::string& iniPath, std::string* error = nullptr);

// A count field's value: the leading number, rounded to the even whole
// number; nothing when it does not fit 16 bits.
std::optional<int16_t> Grenze(const std::string& text);

// The keep rule: at least min draws and, when there is one, at most max.
inline bool Behalten(int32_t c, int32_t min, int32_t max) { return c >= min && (c < 1 || c <= max); }

struct Klasse {
    bool ticked = false;
    std::string caption;           // "5er", ...
    std::string minText, maxText;  // as typed
    int32_t von = 1, bis = 0;      // the period's draw records (1-based)
};

struct Options {
    // the open list and its companion, as the window has them from the document
    std::string list;
    std::string companion;
    ModTools::StatusPanels* status = nullptr;
    // (row, rows) of the running pass; false stops the run
    RunProgress progress;
    // the window's box of a backup pair the document could not make and the
    // boxes of the check of the chosen numbers the run makes
    modZusatzfilter::Sicherungsfehler sicherungsfehler;
    modZusatzfilter::Wahlzahlbericht wahlzahlen;
};

enum class Outcome {
    NoList,     // no open list: nothing done
    BadLimit,   // a count field out of range: "Fehler!", nothing done
    NoBackup,   // the backup failed (its message was shown): nothing done
    Done,       // every ticked class's pass ran
    Aborted,    // stopped: list and companion file as before the run
    FileError,  // list and companion as before the run; `error` tells
};

struct Result {
    Outcome outcome = Outcome::NoList;
    int32_t before = 0;     // rows at the start
    int32_t rows = 0;       // rows now
    int32_t passes = 0;     // passes that ran (or were stopped)
    std::string settings;   // the protocol's settings text
    bool refused = false;   // the list may not be written: nothing was touched
    std::string error;
};

// The run on the open list (options.list) against `draws` (the draw record file's
// numbers in file order).
Result RunFilter(const std::vector<modTrefferzaehlung::Zahlenmenge>& draws, const std::array<Klasse, 4>& klassen,
                 const Options& options);

} // namespace modErfolgteZiehungen
