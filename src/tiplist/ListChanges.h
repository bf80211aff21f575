#pragma once
// What the open list's changes left. The document notes, after every change
// it makes, what the list is (its file, rows and checksums) and whether it
// was the shortening; a change that stopped or failed notes that nothing
// changed.
// RESET compares the list with what the change that made the backup pair
// left, and names every difference before it undoes it.
#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tiplist {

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
    // A change of `list` ended; `changed` false for one that stopped or
    // failed, `shortening` for the shortening.
    void Noted(const std::string& list, const std::string& companion, bool shortening, bool changed);
    // Whether the change that made the backup pair of `list` was noted as the
    // shortening, and whether it changed the list (a stopped or failed one
    // did not).
    bool ShorteningBackup(const std::string& list) const;
    bool BackupChangedList(const std::string& list) const;
    // What a RESET of `list` would undo besides the backup's change, one
    // German line each; empty when list and companion are as that change
    // left them, or when it was not noted.
    std::vector<std::string> LaterChanges(const std::string& list, const std::string& companion) const;
    // The backup pair of `list` is gone (put back, or dropped).
    void Forget(const std::string& list) { lists_.erase(list); }
    void Clear() { lists_.clear(); }

private:
    struct Entry {
        bool pending = false;    // the change that made the pair still runs
        bool shortening = false;
        bool changed = false;
        ListState left;          // what that change left
        ListState last;          // the file the last noted change left
    };
    std::map<std::string, Entry> lists_;
};

} // namespace tiplist
