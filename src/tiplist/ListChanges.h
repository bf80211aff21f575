#pragma once
// What the open list's changes left. The document notes, after every change
// it makes, what the list is (its file, rows and checksums) and what kind of
// change it was; a change that stopped or failed notes that nothing changed.
// RESET compares the list with what the change that made the backup pair
// left, and names every difference before it undoes it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tiplist {

enum class ChangeKind {
    FilterPass,         // a header click's filter, on or off
    MacroPass,          // the macro's filters in one pass
    Marking,            // marks set or cleared, by row, count or header
    AdditionalFilter,   // ZF01 .. ZF08
    F30,                // the drawn-rows filter
    Shortening,         // the unmarked rows removed
    DirectTransfer,     // the number choice's row appended
    SlipNumbers,        // the slip-number editor's "Speichern"
    EvenDistribution,   // the even distribution's blocks
    TipEditor,          // the tip and system editor's rows
    Join,               // lists joined into the open one
    RowEdit,            // a cell, the IdNr, the Euro numbers, duplicates, the extractor
    Reset,              // the backup pair put back
    Other,              // any other window's rewrite
};

// A list and its companion as they are: the list's file, its rows, and
// checksums over the rows' slip numbers, numbers, filter flags and marks and
// over the companion.
struct ListState {
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t rows = 0;
    bool summed = false;   // the checksums below were taken
    uint64_t slips = 0, numbers = 0, filters = 0, marks = 0, companion = 0;
    bool companionThere = false;
};

// The file and its rows only (one stat). False when the list is not there.
bool ListIdentity(const std::string& list, ListState& s);
// Everything, the row checksums over the first `upTo` rows (all when
// negative); `rows` counts the whole list. False when it cannot be read.
bool MeasureList(const std::string& list, const std::string& companion, int64_t upTo, ListState& s);

class ListChanges {
public:
    // The backup pair of `list` was made: the change that runs now is what a
    // RESET goes back behind (every change that backs up runs as one).
    void BackupMade(const std::string& list, bool inChange);
    // A change of `list` ended; `changed` false for one that stopped or failed.
    void Noted(const std::string& list, const std::string& companion, ChangeKind kind, bool changed);
    // The kind of change that made the backup pair of `list`, when noted,
    // and whether that change changed the list (a stopped or failed one did not).
    std::optional<ChangeKind> BackupKind(const std::string& list) const;
    bool BackupChangedList(const std::string& list) const;
    // What a RESET of `list` would undo besides the backup's change, one
    // German line each; empty when list and companion are as that change
    // left them, or when it was not noted.
    std::vector<std::string> LaterChanges(const std::string& list, const std::string& companion) const;
    // The backup pair of `list` is gone (put back, or dropped).
    void Forget(const std::string& list) { lists_.erase(list); }
    void Clear() { lists_.clear(); }
    // The kind of the last change noted, and whether it changed the list.
    std::optional<ChangeKind> LastKind() const { return lastKind_; }
    bool LastChanged() const { return lastChanged_; }

private:
    struct Entry {
        bool pending = false;    // the change that made the pair still runs
        ChangeKind kind = ChangeKind::Other;
        bool changed = false;
        ListState left;          // what that change left
        ListState last;          // the file the last noted change left
        std::vector<ChangeKind> since;   // the changes noted after it
    };
    std::map<std::string, Entry> lists_;
    std::optional<ChangeKind> lastKind_;
    bool lastChanged_ = false;
};

} // namespace tiplist
