#pragma once
// The run shared by the additional filters (ZF01 .. ZF08, and F30's run):
// each row of the open list is judged by the window's criterion, the rows
// that pass go in list order into the survivor file, which then takes the
// list's place; the window's protocol line goes into [ZUSATZFILTER] of the
// companion file and the row count into [SYSTEMAUSWAHL].
//
//   RunOptions o;                        // a window fills in what differs
//   o.key = "ZF04";                      // its protocol key
//   o.settings = [&] { return text; };   // asked only when a line is written
//   o.status = &panels;  o.progress = run.Progress(bar);
//   RunResult r = modZusatzfilter::RunFilter(criterion, o);
//
// Sound forms of the run (kept by every window that uses it):
// - a failed backup stops the run before anything is touched;
// - a stop request leaves the list and its companion file as they were
//   (the survivor file is dropped; no unexamined row is ever deleted);
// - a file error (list gone, disk full, rename refused) leaves the list as
//   it was and is returned for a message; the run's backup pair goes with
//   it while the companion file is as it was too, and is otherwise kept and
//   marked on disk for a RESET;
// - a settings text too long for the line is cut, the count always ends it.
// Qt-free: the window hands in its status panels and progress callback.
#include "core/ModTools_progress.h"
#include "platform/RunProgress.h"
#include "core/Records.h"
#include "tiplist/modDateiOperationen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modZusatzfilter {

// Characters of a protocol value; the header key is 120 characters.
inline constexpr int kValueWidth = 115;

// "BEZ.  ZUSATZFILTER-EINSTELLUNGEN" ... "GELÖSCHT" (120 characters).
std::string HeaderKey();

// settings + blanks + deleted (grouped), kValueWidth characters; a settings
// text that leaves no room is cut so that one blank and the count still fit.
std::string ProtocolValue(const std::string& settings, int64_t deleted);
// The same in `width` characters.
std::string ProtocolValue(const std::string& settings, int64_t deleted, int width);

// The protocol of a run in section "ZUSATZFILTER" of iniPath: with kept 0 or kept == before only `key` is
// removed; otherwise the header key (value " "), `key` and, when
// fileNameEntry is set, "DATEI " "Name " = listPath, then the row count.
// False with a reason when the file could not be written.
bool WriteFilterProtocol(const std::string& key, int32_t before, int32_t kept, const std::string& settings,
                         const std::string& iniPath, const std::string& fileNameEntry = {},
                         std::string* error = nullptr);

// What a run hands its window, each answered with the window's boxes: why
// the document could not make the backup pair of the open list for the
// take-back (the run stops), and the chosen numbers of `list` that no row
// holds any more dropped from its companion.
using Sicherungsfehler = std::function<void(const std::string& failure)>;
using Wahlzahlpruefung = std::function<void(const std::string& list)>;
// The boxes of the chosen-number check the run made itself, inside its
// change, and the note that the change is done.
using Wahlzahlbericht = std::function<void(const modDateiOperationen::WahlzahlPruefung& done)>;

// Judges one row (read into the shared buffer as the list holds it); true
// keeps it. Called once per row in list order, so it may keep state.
using Criterion = std::function<bool(const TippSatz& row)>;

struct RunResult;

struct RunOptions {
    std::string key;                              // "ZF01" .. "ZF08"
    // the open list the run reads and its companion, as the window has them
    // from the document ("" = no list open)
    std::string list;
    std::string companion;
    std::function<std::string()> settings;        // the window's settings text
    ModTools::StatusPanels* status = nullptr;     // the window's status bar
    // (row, rows) at every interval-th row; false stops the run there
    RunProgress progress;
    // rows between two progress steps; default ModTools::ProgressInterval
    std::function<int32_t(int32_t rows)> interval;
    // judge each row before its progress step (the step's counts include it)
    bool judgeBeforeStep = false;
    // where the protocol goes ("" = the companion above) and the file-name entry
    std::string protocolIni;
    std::string fileNameEntry;
    // survivors into a new list instead of the open one ("" = in place);
    // the survivor file is then survivorPath (default: the ".flt" side)
    std::string targetPath;
    std::string survivorPath;
    bool backup = true;                           // the take-back's pair, made by the document
    Sicherungsfehler sicherungsfehler;            // the box when it could not be made
    bool checkWahlzahlen = true;
    Wahlzahlpruefung wahlzahlen;                  // the check; none: no check
    // in place of `wahlzahlen`: the check is part of the change (its companion
    // is swapped in with the rows), only its boxes come after
    Wahlzahlbericht wahlzahlBericht;
    // A protocol of the window's own in place of the [ZUSATZFILTER] line:
    // called with the pass's counts once the list is swapped; false with a
    // reason is a file error.
    std::function<bool(const RunResult& pass, std::string* error)> protocol;
};

enum class Outcome {
    Done,       // every row judged; the list replaced when rows went
    Aborted,    // stopped at `current`; nothing changed
    NoBackup,   // the backup failed (its message was shown); nothing changed
    FileError,  // `error` tells what; the list as it was, the backup only where the companion is not
};

struct RunResult {
    Outcome outcome = Outcome::Done;
    int32_t before = 0;    // rows of the list at the start
    int32_t current = 0;   // the row the run stopped at (before + 1 when done)
    int32_t kept = 0;
    double seconds = 0;
    bool replaced = false; // the survivors took the target's place
    bool refused = false;  // the open list may not be written: nothing was touched
    bool backupThere = false; // after the run, the list has a backup pair for RESET
    std::string error;
};

// The whole run on the open list (options.list): backup, one pass in blocks, progress and
// stop at every interval-th row (a false answer stops the run at that row,
// which is not judged), the swap, the protocol and the check of
// the chosen numbers. Status panels 1 to 5 show the counts as it goes.
// The open list is rewritten through tiplist::Document (refused when it may
// not be written; the protocol goes into its companion before the swap, and
// is put back when the swap fails).
RunResult RunFilter(const Criterion& keep, const RunOptions& options);

// Told before each pass (done == nullptr) and after it, stopped or not.
using PassHook = std::function<void(size_t pass, const RunResult* done)>;
// Several criteria in turn as one change of the list (F30's classes): each
// pass judges the rows the pass before left, and a pass that keeps none or
// all leaves them as they were. The survivors wait in side files; only the
// last take the list's place, once, with the protocol (given the counts of
// the whole run: `before` at the start, `kept` at the end) under one
// journal. A stop or failure in any pass leaves list and companion as they
// were. With one criterion this is RunFilter.
RunResult RunPasses(const std::vector<Criterion>& passes, const RunOptions& options, const PassHook& onPass = {});

// The message text of a failed run ("" for Done and Aborted).
std::string FailureText(const RunResult& r);
// Its box's title.
std::string FailureTitle(const RunResult& r);

} // namespace modZusatzfilter
