#pragma once
// The files beside a tip list: its companion file and the backup and work
// files that the backup, the restore, the filters and the main window's own
// rewrites use. Every name comes from here, and none may ever be the list
// or its companion file: deleting an old backup must never delete the list.
#include <string>

namespace TipListSides {

struct Sides {
    std::string list;   // the list itself
    std::string ini;    // companion file: ".qxt" -> ".ini"
    std::string bak;    // backup of the list
    std::string in0;    // backup of the companion file
    std::string flt;    // survivor file of a filter run
    std::string tmp;    // work file of the clean-up pass, shortening, duplicate removal,
                        // extraction
    std::string mix;    // work file of the mixing
    std::string str;    // work file of the sort
    std::string jrn;    // journal of a change of the list and its companion file in progress
    std::string rst;    // present while the backup pair waits for a RESET that failed
    std::string error;  // set (in German, for a message) when a name could not be made safely
    bool ok() const { return error.empty(); }
};

// The companion path: the list's extension replaced by ".ini" (a list named
// "X.ini" gets "X.ini.ini", never itself).
std::string Companion(const std::string& listPath);

// The list a companion path belongs to: the open list when `iniPath` is its
// companion (so "Woche.in0" is found from "Woche.ini"), otherwise ".ini"
// replaced by ".qxt" and resolved without regard to case.
std::string ListOfCompanion(const std::string& iniPath);

// Every side name of a list. The backup and work names replace the list's
// extension (".bak", ".in0", ".flt", ".tmp",
// ".mix", ".str", ".jrn", ".rst"); where that would give the
// list, its companion or another side name, the extension is appended to the
// whole name instead ("Woche.in0" -> "Woche.in0.in0"). A name that still
// collides sets `error`. `iniPath` other than "" is the companion in use.
Sides Of(const std::string& listPath, const std::string& iniPath = {});

// The list a typed or chosen name stands for (blanks as the caller left
// them): ".qxt" appended only when the name does not end in it in any case,
// `folder` put before a name that is no absolute path, and spelt as an
// existing file whose name differs only in case: such names are one list,
// for the existence question and the companion file alike. "" for an empty
// name.
std::string TypedList(const std::string& folder, const std::string& typed);

// Whether two paths name the same file as far as the names tell (case is
// ignored, since lists come from case-insensitive file systems too).
bool SameName(const std::string& a, const std::string& b);

} // namespace TipListSides
