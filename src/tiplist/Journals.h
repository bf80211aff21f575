#pragma once
// The one place that finishes, at a list's opening, a change a kill cut
// off: the list's journal is read once, checked against the list, and
// handed to the completer of its kind. Every kind of TipListJournal has a
// row in the table; the kinds whose passes live in a later folder (the
// filter passes and marks) get their completer there, at start.
#include "core/TipListJournal.h"

#include <optional>
#include <string>
#include <string_view>

namespace tiplist::journals {

// Finishes or undoes the change `j` names (state Passend) on `list` with
// its companion; false with a reason in German.
using Completer = bool (*)(const std::string& list, const std::string& companion, const TipListJournal::Entry& j,
                           std::string* error);

// The completer of `kind`, one of the table's kinds; false for any other.
bool Register(std::string_view kind, Completer completer);

// What the opening found.
struct Outcome {
    enum class Art {
        Nothing,    // no journal (a folder, pipe or device at its name is none): the list is as its last change left it
        Done,       // a cut-off change was finished or undone
        Refused,    // a journal that does not fit the list or cannot be read: nothing touched
        Failed,     // the completer could not finish: `text` tells why
    };
    Art art = Art::Nothing;
    std::string text;   // Refused, Failed: what the one box says, naming the journal or the file
    // Refused: the journal (to discard on the user's word), and the list it
    // belongs to when that is here under another name ("" otherwise)
    std::optional<TipListJournal::Entry> journal = {};
    std::string owner = {};
    // Refused: the list's backup pair a RESET may use ("" for none)
    std::string backup = {};
    // Nothing, Done: the box naming a backup pair no RESET may use ("" for none)
    std::string pair = {};
};

// At opening: the journal of `list`, if any, finished or undone by its
// kind's completer. A journal that cannot be read, fits another file or has
// no completer leaves list and companion as they are.
Outcome FinishInterrupted(const std::string& list, const std::string& companion);

// Discards the journal a refused outcome names, on the user's word. Nothing
// of it is applied, and list and companion are from one state at once: a
// swap's old rows get the companion of the backup pair made before it (or,
// without one, a companion counting the rows kept), a row's transfer a
// companion written from the rows kept; the backup pair is then settled as
// the change's end would have. False with the box's text in `error` when the
// journal could not be removed or the companion not written.
bool Discard(const Outcome& refused, const std::string& list, const std::string& companion, std::string* error);

} // namespace tiplist::journals
