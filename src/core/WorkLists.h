#pragma once
// The work lists the program fills before the user names them (group play's
// rows, the extractor's split, the joined rows, the number distribution's
// extract): a hidden name of the program's own in the folder the list will
// go to (".TIRVO-<purpose>.qx$"), so a rename puts it in place and no list a
// user keeps ever has that name. Each is noted in MadeFiles when written and
// removed only while that note still matches (MadeFiles::RemoveOwn, and
// MadeFiles::Sweep for what a killed run left).
#include <string>

namespace WorkLists {

// The work list for `purpose` in `folder`: the program's hidden name, or,
// while a file the program did not make holds it, the next of
// ".TIRVO-<purpose>-2.qx$", "-3", ... A work list of the program left there
// (a killed run) is the one to take again.
std::string Name(const std::string& folder, const std::string& purpose);

// Whether `path` is such a work list (by its name).
bool IsWorkList(const std::string& path);

// Notes the work list at `path` as the program's, by its inode, so the
// program's own changes in place keep it so.
void Note(const std::string& path);

} // namespace WorkLists
