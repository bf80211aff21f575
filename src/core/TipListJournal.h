#pragma once
// A change of a list together with its companion file that a kill must not
// leave half done (a filter pass, the restore of a backup). What the change
// is goes into a journal beside the list before the first byte changes and
// is removed once both files are done; the next opening of the list finds a
// journal left by a kill and completes the change, so the list and its
// companion file always agree.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TipListJournal {

struct Entry {
    std::string kind;                                       // "FILTER", "RESET"
    std::vector<std::pair<std::string, std::string>> values; // KEY=value lines in order
    // The value of a key; "" when absent.
    std::string Value(const std::string& key) const;
};

// Writes the journal of the list (through a work file). False with a reason.
bool Write(const std::string& listPath, const Entry& entry, std::string* error = nullptr);
// The journal left beside the list, if any. A journal that cannot be read or
// parsed gives an entry of kind "" (and is left for the caller to report).
std::optional<Entry> Read(const std::string& listPath);
// Removes the journal; true when none is left.
bool Remove(const std::string& listPath);

} // namespace TipListJournal
