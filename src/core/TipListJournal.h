#pragma once
// A change of a list together with its companion file that a kill must not
// leave half done (a filter pass, the marking of a hit group, the restore of
// a backup). What the change
// is goes into a journal beside the list before the first byte changes and
// is removed once both files are done; the next opening of the list finds a
// journal left by a kill and completes the change, so the list and its
// companion file always agree.
//
// A journal also records which file it was written for (the list's length
// and modification time before the change and a checksum of the rows' first
// block, without the bits a pass in place changes), so it is never applied
// to another list copied over the name, and it ends in a closing line, so a
// journal cut short is never applied in part.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TipListJournal {

// Whether a journal may be applied to the list beside it.
enum class Zustand {
    Passend,    // written for this list (or an older journal without its identity)
    Fremd,      // the file at the list's name is not the one it was written for
    Unlesbar,   // empty, binary, cut short or not written by this program
};

struct Entry {
    std::string kind;                                       // "FILTER", "RESET", "MARK"
    std::vector<std::pair<std::string, std::string>> values; // KEY=value lines in order
    Zustand zustand = Zustand::Passend;                      // set by Read
    // The value of a key; "" when absent.
    std::string Value(const std::string& key) const;
    bool Has(const std::string& key) const;
};

// What identifies a list file.
struct Kennung {
    int64_t laenge = 0;
    int64_t zeitNs = 0;   // modification time
    uint64_t kopf = 0;    // checksum of the first rows' combinations
};
std::optional<Kennung> KennungVon(const std::string& path);

// Writes the journal of the list (through a work file) with the identity of
// the list as it is now. `ziel` names a file whose identity the list takes
// when the change is done (the backup a restore copies back). False with a
// reason.
bool Write(const std::string& listPath, const Entry& entry, std::string* error = nullptr,
           const std::string& ziel = {});
// The journal left beside the list, if any, with its state. A journal that
// cannot be read or parsed gives an entry of kind "" (state Unlesbar).
std::optional<Entry> Read(const std::string& listPath);
// Removes the journal; true when none is left.
bool Remove(const std::string& listPath);

// Why the journal `entry` of the list is not applied, in German for a
// message; "" when it may be.
std::string Hindernis(const std::string& listPath, const Entry& entry);

} // namespace TipListJournal
