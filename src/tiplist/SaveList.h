#pragma once
// New rows saved onto a list name the door let through: the rows are written
// through the list's owner (the open list is let go of and bound again), what
// they replace lies in the trash afterwards, and the companion of the rows
// replaced, which describes none of the new ones, goes with them.
#include "core/SaveOnName.h"
#include "tiplist/Document.h"

#include <functional>
#include <string>

namespace tiplist {

struct Saved {
    bool ok = false;
    std::string file;    // the file a failure names
    std::string error;   // the reason in words
};
// `write` writes the rows at the list's path (through a work file), false
// with a reason.
Saved SaveListRows(const SaveOnName::Target& target,
                   const std::function<bool(const std::string& list, std::string* error)>& write);

} // namespace tiplist
