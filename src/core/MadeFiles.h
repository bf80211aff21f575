#pragma once
// The files the program writes beside a list under names a user may give
// files of their own (listings, result files, backups, work files). The
// clean-up removes such a file only when the program made it and nobody
// changed it since: each is noted when written, with its device, inode, size
// and change time (a work file still being filled with its inode only), and
// only this user's file under one name is ever the program's. The note's own
// work file, which no note can name, proves itself by its first line.
// Every work file ("<target>.~wrk") is noted by its inode wherever it lies,
// until it takes its target's place or goes.
//
// The rules this file keeps for the program as a whole:
//
// Three kinds of names: (a) a name the user chose goes through the save door (a link there stays a
// link: `SaveOnName::Resolved` gives its target, which is decided about and written; the
// guarantee's chosen system file too); (b) a result the program writes at a fixed name (listing,
// `.hit`, `.taf`, `.win`, `HITS.$$$`, `TIPPHITS.$$$`, `Tippvergleich.txt`, `NONAME.txt`,
// `QX_3erKom.txt`, the number finder's files, exports, the guarantee's `<system>.ini`, the
// converter's `Zips/Unbenannt.txt`, the gap analysis's `Tendenz/` files, reports, pictures and
// workbooks) is written only through a `tiplist::ResultFile` built before the write and held until
// it is done: a write-protected file is refused in one box naming it, whoever made it, and a
// folder or special file there in one box naming it as such (`SaveOnName::Decide`), never asked
// about; a file the note does not know as the program's is the user's and asked about (default No,
// its bytes into the trash once the result took its place; `Users::kLeave` leaves it alone for a
// file written as a window opens); a link there stays a link and its target (`Path()`) is written;
// what the program finishes at `Path()` while the door is held is noted (`Wrote()` after an append
// in place), and `ResultFile::Remove` never removes a user's file. A writer never names
// `MadeFiles`. The note takes a name by its rule (a list's side name, a hidden work list), by a
// door's announcement (`MadeFiles::Expect`) or because it knows the name already, never by its
// ending; (c) scratch and work files take hidden names of the program's own (`WorkLists`, `.~wrk`)
// and are noted by identity: every work file `<target>.~wrk`, wherever it lies, by its inode as it
// is made (the made-file hook) until it is committed or dropped (the work-gone hook), in a log
// beside the note (`INI/GemachteDateien-Arbeit.log`, a line appended per work file and folded when
// long, so a long run does not rewrite the note for each), noted before it has its name (made
// nameless, then named), so a kill at any moment leaves nothing or a file the next start knows;
// only where the file system refuses nameless files is it noted just after. One remover,
// `MadeFiles::RemoveOwn`, removes a file only while the note knows it as the program's, unchanged,
// and forgets the note; a user's file there stays. What a killed run left (work files, hidden work
// lists, a list pass's `.~flt`/`.~tmp`/`.~mix`/`.~str`) goes only through `MadeFiles::Sweep`; the
// tip-folder clean-up leaves work files to it and keeps a pass's leftovers by the sweep's own rule
// (`MadeFiles::JournalMayNeed`). Files earlier versions left at the old visible names are the
// user's.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MadeFiles {

// The endings the program's side files had and have beside a list (the
// backup pair, filter survivors, work files of its passes, earlier
// versions' listings and results): for the clean-up of old notes, never for
// deciding what is noted now.
std::span<const std::string_view> SideEndings();

// Starts noting the files the program writes at names of its own (once, at
// start): a list's side files, the hidden work lists, every name announced
// with Expect while it lasts, and a name the note already knows. The notes
// go into `registerFile`, an INI file kept for the next runs.
void Watch(const std::string& registerFile);

// What the watch does for every file made: notes `path` now, a finished
// file or (`complete` false) one being filled, whose work file
// ("<path>.~wrk") is noted under the target's name, when the name is the
// program's (see Watch). A work file is noted under its own name as well,
// whatever its target, so a start after a kill finds it (Sweep).
void Note(const std::string& path, bool complete);

// Announces a result about to be written at `path`: while it lasts, the
// watch notes what the program makes at that name. Ends with Unexpect, which
// tells whether a finished file took the name meanwhile.
void Expect(const std::string& path);
bool Unexpect(const std::string& path);

// The one remover of the program's own files: removes `path` while the note
// knows it as the program's, unchanged since (see ByProgram), and forgets
// its note. True when nothing is left at the name; a file of the user's
// there stays (false). Without a note kept (a module tested alone) what
// lies there goes.
bool RemoveOwn(const std::string& path);

// Whether the file at `path` is one the program wrote, unchanged since:
// this user's, under one name, and the note knows its identity (device,
// inode, size, change time) from when the program made it. Nothing else at
// a name of the program's is its own, whatever its name or size.
bool ByProgram(const std::string& path);

// Whether the file at `path` is one the program finished writing (noted
// complete, unchanged since): a backup taken as whole. A run that keeps no
// note (a module tested alone) goes by the file being there.
bool Complete(const std::string& path);

// Whether something lies at `path` that the program did not make: it is the
// user's, never written over nor removed. False without a note kept.
bool Foreign(const std::string& path);

// Whether a result the program writes at a fixed name beside a list (a
// listing, an evaluation's file, a report) may replace what lies at `path`
// without a question: nothing is there, or the note knows it as the
// program's own, unchanged since. The one door for such results is
// tiplist::ResultFile. Without a note kept (a module tested alone) anything
// may be replaced.
bool MayReplace(const std::string& path);

// Removes what a killed run left, by the note alone and wherever it lies:
// the work files it was filling, the hidden work lists and the work files
// of list passes (survivors, clean-up, mixing, sorting). Each goes only
// while the note still matches it, no running copy holds it and no journal
// of its list may need it; notes of files gone are forgotten. Run at start
// and at the end. The paths removed.
std::vector<std::string> Sweep();

// When the log of work files beside the note cannot be read (a folder, a
// pipe, a file too large or closed to the program): the text of its box,
// naming it and the reason. The run leaves it as it is and notes its work
// files in no log. "" while the log is fine.
std::string WorkLogRefusal();

// Whether a list's journal may still need the file at `target` (a list's
// side file, or the target of a work file): the one rule by which the sweep
// and the tip folder's clean-up keep a list pass's leftovers.
bool JournalMayNeed(const std::string& target);

// Whether `path` is what a list pass leaves beside its list (survivors,
// the clean-up's, mixing's and sorting's work files, the values a stopped
// pass puts back): the one list of endings by which the sweep and the tip
// folder's clean-up remove them once no journal needs them.
bool PassLeftover(const std::string& path);

// Whether this thread is writing the note itself: the files it makes for
// that are no files the program made for anyone.
bool WritingNote();

// Notes `to` as the note knows `from`, before `from` is renamed to `to`: a
// rename keeps what the note knows of a file, so a kill between the rename
// and the note's next write leaves the file known at its new name.
void NoteMove(const std::string& from, const std::string& to);

// Drops the note of `path` (after the clean-up removed it).
void Forget(const std::string& path);

// Every path the note knows, as written.
std::vector<std::string> NotedPaths();

} // namespace MadeFiles
