#pragma once
// The files beside a tip list: its companion file and the backup and work
// files that the backup, the restore, the filters and the main window's own
// rewrites use. Every name comes from here, and none may ever be the list
// or its companion file: deleting an old backup must never delete the list.
//
// The rules this file keeps for the program as a whole:
//
// The program folder is the user's: side files of a list take the list's whole name plus a program
// ending (`TipListSides::Of`: `.~bak`, `.~in0`, `.~flt`, `.~tmp`, `.~mix`, `.~str`, `.~jrn`,
// `.~rst`, `.~zur`, `.~vbak`, `.~vin0`, `.~bel`, `.~vbel`); work lists are hidden `.TIRVO-<purpose>.qx$`
// (`core/WorkLists`). `MadeFiles` notes what the program made (by inode, size, time) in
// `INI/GemachteDateien.ini`; only noted files are overwritten or removed; a user's file at such a
// name is refused by name.
//
// Companions: `TipListSides::Companion(list)` is the one rule: `<stem>.ini` for ".qxt" lists,
// `<name>.<ext>.ini` for others, `<whole name>.~ini` where two lists would meet.
#include <span>
#include <string>
#include <string_view>

namespace TipListSides {

// The program's own endings, put after the list's whole file name
// ("Liste.qxt" -> "Liste.qxt.~bak"): no list of another name or ending
// shares them, and the "~" keeps them off the names users give files.
inline constexpr std::string_view kBak = ".~bak";   // backup of the list
inline constexpr std::string_view kIn0 = ".~in0";   // backup of its companion file
inline constexpr std::string_view kFlt = ".~flt";   // survivors of a filter run
inline constexpr std::string_view kTmp = ".~tmp";
inline constexpr std::string_view kMix = ".~mix";
inline constexpr std::string_view kStr = ".~str";
inline constexpr std::string_view kJrn = ".~jrn";
inline constexpr std::string_view kRst = ".~rst";
inline constexpr std::string_view kZur = ".~zur";   // what a stopped pass puts back
// the earlier backup pair, held aside while a change that made a new one runs
inline constexpr std::string_view kVorBak = ".~vbak";
inline constexpr std::string_view kVorIn0 = ".~vin0";
// the record that proves a backup pair (each half's length and checksum),
// and that of the pair set aside
inline constexpr std::string_view kBeleg = ".~bel";
inline constexpr std::string_view kVorBeleg = ".~vbel";
// the companion of a list whose companion name another list owns
inline constexpr std::string_view kOwnIni = ".~ini";

// Every one of them.
std::span<const std::string_view> Endings();

// The list whose side `sidePath` is (its name without the ending; "" when
// it ends in none).
std::string ListOfSide(const std::string& sidePath);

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
    std::string zur;    // the rows' flags and the companion a stopped pass puts back, with the journal
    std::string vbak;   // the earlier backup pair while a change that backed up anew runs: back
    std::string vin0;   // in place when that change stops or fails
    std::string bel;    // the record proving bak and in0, written last, removed first
    std::string vbel;   // the same for vbak and vin0
    std::string error;  // set (in German, for a message) when a name could not be made safely
    bool ok() const { return error.empty(); }
};

// The companion path, the one rule for every window and the clean-up: a
// ".qxt" list (any case) keeps "<stem>.ini", any other list gets one of its
// own, "<name>.<ext>.ini" ("Liste.lst" -> "Liste.lst.ini"), so lists that
// differ only in their ending never share one. Two names can still meet
// ("Liste.qxt" and "Liste.QXT", "F.lst" and "F.lst.qxt"): a companion whose
// [DATEI] Name names another existing list with that same companion is that
// list's, and this one gets "<its whole name>.~ini", which no other list's
// rule gives.
std::string Companion(const std::string& listPath);

// The list a companion path belongs to: the open list `openList` when
// `iniPath` is its companion (`openCompanion`, or by the rule above when that
// is "": so "Woche.in0" is found from "Woche.ini"), else the existing list
// whose companion it is by the rule above (the one its [DATEI] Name names
// first), else ".ini" replaced by ".qxt", resolved without regard to case.
std::string ListOfCompanion(const std::string& iniPath, const std::string& openList,
                            const std::string& openCompanion);

// Every side name of a list: the whole name and one of the endings above,
// beside the file a link at the list's name points to (on its file system,
// so a pass's rows are renamed over it). `iniPath` other than "" is the
// companion in use.
Sides Of(const std::string& listPath, const std::string& iniPath = {});

// A file at a side name that the program did not make (MadeFiles) is the
// user's: never written over nor removed. The text naming it when `side`
// of `listPath` is such a file, else "". Work files made through
// platform::CreateFresh are refused there as well (EEXIST).
// A pipe, device, socket or folder at a side name (or at the companion's
// name) is refused the same way, named as what it is.
std::string Refusal(const std::string& side, const std::string& listPath);
// The name a pass of `listPath` makes its file at for the side name `side`:
// `side`, or another name of the program's own where anything not the
// program's lies there (platform::FreeWorkName). "" when every such name is
// held, with `*refusal` naming the file at `side` and whose it is.
std::string WorkSide(const std::string& side, const std::string& listPath, std::string* refusal);
std::string ForeignText(const std::string& side, const std::string& listPath);
// The text naming a pipe, device, socket or folder at `side` of `listPath`
// (a link followed); "" for a regular file or nothing there.
std::string SpecialFileText(const std::string& side, const std::string& listPath);
// "Das Programm braucht diesen Namen für die Tippliste <listPath>.": why a
// side name matters to the user.
std::string NeededWords(const std::string& listPath);
// "Die Tippliste wurde nicht verändert.": a refused or failed pass left the
// list as it was.
std::string ListKeptWords();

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
