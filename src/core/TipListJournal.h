#pragma once
// A change of a list together with its companion file that a kill must not
// leave half done (a filter pass, the marking of a hit group or of every
// row, the restore of a backup). What the change is goes into a journal
// beside the list before the first byte changes and is removed once both
// files are done; the next opening of the list finds a journal left by a
// kill and completes the change, so the list and its companion file always
// agree.
//
// A journal records which file it was written for by what the file is, not
// by its name or time: the list's device and inode, its length, a checksum
// of every byte of its rows that the change leaves alone, and a checksum of
// the companion's keys that the change leaves alone. A copy of another list
// over the name, or a list with the same rows and other flags, never meets
// it; the list renamed after a kill still does, and its journal is found by
// its inode. A journal ends in a closing line and a checksum of every
// byte before it, so one cut short or changed since is never applied, not
// even in part.
//
// While a change runs, the companion file names it in a LAUF line, so that a
// list whose journal is gone is never taken for a finished one.
//
// The rules this file keeps for the program as a whole:
//
// Journals: (`<list>.~jrn`, `core/TipListJournal`, kinds FILTER, MARK, MARKALLE, RESET, DIREKT,
// MAKRO, ZURUECK, ERSATZ, each a named constant there) know their list by device, inode, length
// and checksums of what the change leaves alone. At opening one function completes them,
// `tiplist::journals::FinishInterrupted`, from its table of kind and completer (the filter passes'
// and marks' completers are named by `modGetFilterFile::RegisterJournalCompleters` at start); a
// journal that cannot be read, fits another file or cannot be finished is named in one box with
// the file and the reason, and the list stays as it is. Sums name their kind (`FORMAT`; XXH3
// through `quellkennung::Summe`). A journal proves itself: its last line (`SUMME`, format 4) is
// the XXH3 of every byte before it, so one changed by a digit, cut short, too large, or a folder
// or pipe at its name is named and nothing of it applied (journals of format 3 and before, without
// it, read as they did). Discarding such a journal on the user's word
// (`tiplist::journals::Discard`) leaves list and companion from one state at once (the companion
// of the backup pair beside its rows, or one written from the rows kept).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TipListJournal {

// Whether a journal may be applied to the list beside it.
enum class Zustand {
    Passend,    // written for this list (or an older journal without its identity)
    Fremd,      // the file at the list's name is not the one it was written for
    Unlesbar,   // empty, binary, cut short or not written by this program
};

// The kinds of change a journal names (its first line); the later ones
// with their values stand further down.
inline constexpr const char* kFilter = "FILTER";       // one filter's flags (NR, ANWENDEN, WERTE)
inline constexpr const char* kMark = "MARK";           // the marks of a hit group (TREFFER, WERT)
inline constexpr const char* kMarkAlle = "MARKALLE";   // every row's mark (WERT)
inline constexpr const char* kReset = "RESET";         // the backup pair put back

struct Entry {
    std::string kind;   // kFilter, kReset, kMark, kMarkAlle, kAnhang, kMakro, kZurueck, kErsatz
    std::vector<std::pair<std::string, std::string>> values; // KEY=value lines in order
    Zustand zustand = Zustand::Passend;                      // set by Read
    std::string datei = {};                                  // set by Read: the journal file
    std::string grund = {};   // set by Read when Unlesbar: why, in German words
    // The value of a key; "" when absent.
    std::string Value(const std::string& key) const;
    bool Has(const std::string& key) const;
};

// Writes the journal of the list (through a work file) with the identity of
// the list and its companion file (`companion`, "" for the one beside it) as
// they are now. `ziel` names a file whose rows the list takes when the
// change is done (the backup a restore copies back). False with a reason.
bool Write(const std::string& listPath, const Entry& entry, std::string* error = nullptr,
           const std::string& ziel = {}, const std::string& companion = {});
// As Write, for a change that names itself in the companion file: the value
// of the companion's LAUF line that belongs to this journal, or nullopt with
// a reason.
std::optional<std::string> WriteRun(const std::string& listPath, const std::string& companion, const Entry& entry,
                                    std::string* error = nullptr);
// The journal of the list, if any, with its state: the one beside it, or,
// when there is none, one in its folder written for this very file (the
// list was renamed since). A journal that cannot be read or parsed gives an
// entry of kind "" (state Unlesbar); so does one changed since the program
// wrote it, while its first line still names a kind (a file of the user's
// at the name is no journal), and a folder, a pipe, a file larger than any
// journal or one that cannot be opened at its name.
std::optional<Entry> Read(const std::string& listPath, const std::string& companion = {});
// Why what lies at the journal's name of the list cannot be read as a
// journal (a folder, a pipe, too large, no permission): the reason in
// German words; "" when nothing lies there or it can be read.
std::string LeseHindernis(const std::string& listPath);
// Removes the journal beside the list; true when none is left.
bool Remove(const std::string& listPath);
// Removes the journal file `entry` was read from.
bool Remove(const Entry& entry);

// The file in the journal's folder that it was written for, when it is
// there under another name than the journal's list (renamed after a kill);
// "" otherwise.
std::string ListeDes(const Entry& entry);

// Why the journal `entry` of the list is not applied, in German for a
// message; "" when it may be.
std::string Hindernis(const std::string& listPath, const Entry& entry);

// A row appended to the list with its companion written anew from the rows
// (the number choice's direct transfer): ZEILE holds the row's bytes in
// hexadecimal, ZAHLEN the chosen numbers. Its identity covers the rows
// before the new one; the list may hold the new row or part of it.
inline constexpr const char* kAnhang = "DIREKT";

// A macro's pass over its filters, one change (FILTER: the filters in
// order, "1,7"; WERTE<n>: the values each allows; NAME: the macro the
// companion names with the rows). Its identity leaves out every flag of
// those filters and the companion's [MAKRO] NAME; the next opening runs
// the whole pass.
inline constexpr const char* kMakro = "MAKRO";
// The filters of a macro journal in order; empty when it names none or
// names one twice.
std::vector<int> MakroFilter(const Entry& entry);

// A stopped or failed pass in place being put back: DATEN names the side
// file beside the list holding every row's flags, hit count and mark as
// they were, then the companion's bytes (BEGLEITER of them, -1 when there
// was none), DATEN_LAENGE and DATEN_SUMME its length and XXH3. Its identity
// leaves out the rows' flags, hit counts and marks; the next opening
// finishes the putting back.
inline constexpr const char* kZurueck = "ZURUECK";

// New rows swapped in by rename with the companion rewritten by the run (an
// additional filter): QUELLE names the survivor file beside the list, with
// QUELLE_GERAET, QUELLE_INODE, QUELLE_LAENGE and QUELLE_SUMME (XXH3 of its
// bytes); ALT holds the companion's bytes before (hexadecimal, "-" when
// there was none), NEU those after once the run has written them;
// ERGEBNIS, when there, a result made with the change (its path), removed
// when the change is undone. Its identity is the whole list before, or the
// survivor's after the rename.
// The next opening completes the swap once NEU is there, else puts the
// companion back.
inline constexpr const char* kErsatz = "ERSATZ";
// The program's own records (a journal, the backup pair's record) end in
// one line, "SUMME=" and the XXH3 of every byte before it as 16 hex digits:
// `MitSumme` adds it, `OhneSumme` gives the text before it, nullopt when
// the line is missing or does not agree. `SummeText` writes a sum so.
std::string SummeText(uint64_t summe);
std::string MitSumme(std::string text);
std::optional<std::string_view> OhneSumme(std::string_view text);

// Bytes as hexadecimal text for a journal's value, and back (nullopt when
// it is none).
std::string Hex(std::string_view bytes);
std::optional<std::string> AusHex(std::string_view text);
// Whether the list at `listPath` is already the survivor `entry` names (the
// rename took place).
bool IstQuelle(const std::string& listPath, const Entry& entry);

// The section and key of the companion's line that names a change in
// progress.
inline constexpr const char* kLaufSektion = "VERWENDET";
inline constexpr const char* kLaufSchluessel = "LAUF";

// A change the companion file names as not finished.
struct Lauf {
    std::string kind;   // kFilter, kMark, kMarkAlle, kMakro
    int nr = 0;         // the filter, or the hits of the marked group
    int wert = 0;       // filter applied (1) or taken off (0); the mark set
    std::string id;     // the same in the journal's LAUF line
    // In German for a message, e.g. "Filter F02 anwenden".
    std::string Text() const;
};
// The companion's LAUF line, if it names a change.
std::optional<Lauf> OffenerLauf(const std::string& companion);
std::optional<Lauf> LaufAus(const std::string& value);

} // namespace TipListJournal
