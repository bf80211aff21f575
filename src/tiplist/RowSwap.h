#pragma once
// New rows and their companion file swapped in as one change of a list (an
// additional filter, F30, the tip editor's save, joining lists, the even
// distribution's blocks). The rows wait complete in a file beside the list;
// a journal (TipListJournal::kErsatz) names them and the companion as it
// was before the companion changes, and the companion as the run wrote it
// before the rows take the list's place. A kill at any step therefore ends,
// at the next opening, with rows and companion both old or both new.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace TipListJournal {
struct Entry;
}

namespace tiplist {

struct RowSwap {
    std::string list;        // the list the rows replace (it may not be there yet)
    std::string companion;   // its companion file
    std::string rows;        // the new rows, complete, in the list's folder
    // XXH3 of the rows' bytes when the writer summed them as written
    std::optional<uint64_t> rowsSum = {};
    // Writes the companion from the new rows it is given (their counts,
    // numbers and filter lines: the list on disk still holds the old ones);
    // false with a reason.
    std::function<bool(const std::string& rows, std::string* error)> writeCompanion;
    // A result made with the change (the even distribution's rest list) at
    // a name that is free now: written after the companion, gone again when
    // the change is undone. One that cannot be written does not stop the
    // change; its writer tells why.
    std::string result = {};
    std::function<bool(std::string* error)> writeResult = {};
};

// Swaps `s.rows` in with the companion `s.writeCompanion` writes. False with
// a reason: the list, its companion and the result are then as before and
// the rows file is gone.
bool SwapIn(const RowSwap& s, std::string* error);

// The same for rows lying anywhere (a work list): copied first into a file
// beside the list, which `s.rows` need not name.
bool SwapInCopy(const std::string& from, RowSwap s, std::string* error);

// Finishes a swap a kill cut off (a journal of kind kErsatz, state
// Passend): once the companion the run wrote is in the journal, the rows
// take the list's place and the companion is the run's; before, the
// companion goes back, the rows file and the result go. False with a reason
// (the rows file changed since: nothing is touched).
bool FinishInterruptedSwap(const std::string& list, const std::string& companion, const TipListJournal::Entry& j,
                           std::string* error);

} // namespace tiplist
