#pragma once
// Writing a whole file so that its name never shows a half-written file: the
// bytes go to a work file beside the target, which is flushed to disk and
// renamed over the target only when complete. Until then the old target, if
// any, stays as it was. The new file keeps the old one's mode. A link at the
// target's name stays a link: the file it names is the one rewritten.
//
// The rules this file keeps for the program as a whole:
//
// Writing: every write goes through `platform::WorkFile` (`<target>.~wrk`, or
// `.TIRVO-<n>.<name>.~wrk` beside it where anything but a work file the note knows lies at that
// name: `WorkFile::PathFor`, `platform::LeftByProgram`; a user's file at a work name is never
// replaced nor removed), swapped in when complete; growing logs through `platform::OpenAppend`. A
// link at any name the program rewrites stays a link: the byte door writes the file it names
// (`platform::LinkTarget`, in `WorkFile`, `OpenAppend`, `TipListStream::ReplaceByRename`,
// `MoveMadeFile`), and only where that is a regular file or nothing (`platform::WhatLiesAt`:
// a device, pipe, socket or folder is named and left as it is; another user's link in a folder
// others may write to is not followed). A copy is never more open than the file it copies. The note of made files is
// watched before the start writes its first byte. A start takes `TIRVO2022.lock`, then removes what a killed run left through the
// one sweep, `MadeFiles::Sweep` (called again at the end, in `frmMain::Form_Unload`): it goes by
// the note alone, wherever the files lie, never by a name's ending, and passes over a file another
// running copy holds (its lock) or a list's journal may still need.
//
// Write-protected files: the program rewrites pass `platform::RewriteRefusal`: kept, named in one
// box.
#include <cstddef>
#include <cerrno>
#include <cstdint>
#include <sys/types.h>
#include "platform/FileAt.h"
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class WorkFile {
public:
    explicit WorkFile(std::string target);
    // With a work file of the caller's naming (it must differ from target).
    WorkFile(std::string target, std::string workPath);
    // Removes the work file unless it was committed.
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // False once opening or a write has failed; Error() tells why.
    bool Ok() const { return fd_ >= 0 && error_.empty(); }
    bool Write(const void* data, size_t size);
    // Appends `length` bytes of the open file `source` (named `sourceName` in
    // errors) from byte `offset` on, copied inside the kernel where it can
    // (no trip through the program's memory). The file already open, not its
    // name: what was read before is what is copied, whatever took the name
    // since. The bytes appended: fewer than `length` when the source ends
    // early, -1 on a failure (Error() tells why).
    int64_t CopyFrom(int source, const std::string& sourceName, int64_t offset, int64_t length);
    // Flushes, closes and renames the work file over the target, inside the
    // folder the work file was made in (held open since): a folder put at
    // that folder's name meanwhile is not written into. On failure the work
    // file is removed and the target left alone.
    bool Commit();
    // The first half of Commit: the bytes are on the disk and the work file
    // closed, the target still untouched.
    bool Flush();
    // For a file the program makes anew whenever it needs it (a run's scratch
    // result, cleared when its list is opened): the bytes are not waited for
    // on the disk, since a crash costs a new run and no data. The name still
    // shows only a complete file.
    void SetScratch() { scratch_ = true; }
    // The work file's descriptor, for a writer that places its bytes itself
    // (pwrite at offsets, from several threads); -1 once it failed or is
    // flushed. Such a writer reports its own write failures.
    int Descriptor() const { return Ok() ? fd_ : -1; }
    const std::string& Error() const { return error_; }
    // The system error of that failure (0 when it had none).
    int ErrorNumber() const { return errno_; }
    // The file that failure concerns as the user knows it: the target for a
    // failed write (never the work file), the source for a failed read.
    const std::string& FailedFile() const { return failed_; }

    // Takes away what `mode` lacks of the new file's permissions: a copy is
    // never more open than its source.
    void LimitMode(unsigned mode);

    // The work file's name (see PathFor).
    const std::string& WorkPath() const { return work_; }

    // The name every work file ends with.
    static constexpr std::string_view kEnding = ".~wrk";
    // The work file for `target` (a link there followed to the file it
    // names): "<target>.~wrk" unless something lies there that is not a
    // work file the program left (LeftByProgram), else the first hidden name
    // of the program's own beside it, ".TIRVO-<n>.<name>.~wrk", that is free
    // or the program's. A user's file at a work name is never taken.
    static std::string PathFor(const std::string& target);
    // Every name PathFor may give for `target`, the first first.
    static std::vector<std::string> NamesFor(const std::string& target);

private:
    friend bool CommitAll(const std::vector<WorkFile*>&, std::string*);
    bool fail();
    void wrote(size_t size);
    std::string target_, work_, error_, failed_;
    int fd_ = -1, errno_ = 0;
    // the folder of the work file and the target, opened before the work
    // file is made in it: every name after that is asked and changed there
    int folder_ = -1;
    std::string workName_, targetName_;
    // bytes written, and how many of them the disk was asked to take already
    size_t written_ = 0, started_ = 0;
    bool flushed_ = false;
    bool scratch_ = false;
    bool committed_ = false;
    bool created_ = false;
};

// Commits several work files as one batch: the disk is asked to write all of
// them before the first flush is waited for (one wait instead of one per
// file), and no target is replaced before every work file is flushed. False
// with the first failure's reason; the targets are then as they were, unless
// a rename itself failed half way.
bool CommitAll(const std::vector<WorkFile*>& files, std::string* error = nullptr);

// The folder `path` lies in, opened as a path only, for names to be asked
// and changed inside it whatever is put at its name later; `name` gets the
// name in it. -1 with errno set.
int OpenFolderOf(const std::string& path, std::string* name);

// What became of a finished file put in its place.
struct Placed {
    int err = 0;                         // 0, or why it stayed where it was
    FileKind kind = FileKind::Nothing;   // what lay at the place (at a link's end)
    std::string linkedTo;                // the file a link at the place led to; "" for none
};
// Renames `fromName` (in the folder open at `fromDir`, or AT_FDCWD) onto
// `toName` in the folder open at `toDir`, asking that folder what lies there
// at this moment: a regular file or nothing is replaced; a link stays, and
// the file it leads to (followed as WhatLiesAt follows links) is replaced
// where it is a regular file or nothing; anything else is left as it is.
Placed PlaceInFolder(int fromDir, const std::string& fromName, int toDir, const std::string& toName);

// The error of a rename or removal refused because the name no longer holds
// the file the program made there.
inline constexpr int kNotMade = ESTALE;

// Gives the file open at `fd` the owner (where the system allows it), group
// and mode of `old`: a file put in the place of the user's keeps them.
void KeepWhatUserGave(int fd, const FileAt& old);

// The name for a file the program makes beside a list or target at
// `wanted` (a side name): `wanted` when nothing lies there or a file the
// program left (LeftByProgram), else the first such hidden name beside it,
// ".TIRVO-<n>.<name>"; `wanted` itself when every one is taken (creating
// it then refuses).
std::string FreeWorkName(const std::string& wanted);

// Renames the file the program made at `made` (through CreateFresh) over
// `target` as PlaceInFolder does, only while that name still holds the file
// that was made (device and inode; kNotMade else, and nothing moves); it
// takes the owner, group and mode of the file it replaces first.
Placed PlaceMadeFile(const std::string& made, const std::string& target);
// Removes the file the program made at `made`, only while the name still
// holds it (a work name's leftover as DiscardWorkFile). True when it is gone.
bool DiscardMadeFile(const std::string& made);

// Creates `path` afresh for writing, inside its folder's descriptor: a work
// file the program left there is removed first, and the new file is made
// without a name, told by its identity (SetNamelessFileHook) and then named
// exclusively without following a link, so a planted link never redirects
// the write and a kill never leaves a file the note does not know. The descriptor, or -1 with errno set. Anything else at a work
// name (the user's file, link or folder), or a file the keeper hook claims
// for the user, is left alone: -1 with EEXIST.
int CreateFresh(const std::string& path, int mode = 0644);
// Removes a work file the caller made and did not rename away (a write that
// failed or was stopped): only a name with the work ending that holds a
// work file the program left, so nothing else can go by it. True when no
// such file is left at the name.
bool DiscardWorkFile(const std::string& workPath);

// The target a work file's name stands for (both forms of PathFor), or ""
// when `path` is no work file's name.
std::string WorkTargetOf(const std::string& path);

// The file a link at `path` names, followed as the system follows links (a
// chain of them too; a relative one from the folder it really lies in):
// `WhatLiesAt(path).path`. `path` itself when no link lies there; a missing
// target is still the one named.
std::string LinkTarget(const std::string& path);

// Whether what lies at the work name `path` is a work file the program made
// and left (asked of the note of made files): only such a file may be
// replaced or removed. Without a hook (nothing noted) any file may.
using LeftoverHook = bool (*)(const std::string& path);
void SetLeftoverHook(LeftoverHook hook);
bool LeftByProgram(const std::string& path);

// Makes `path` as a new, empty file open for writing, never replacing or
// following anything at the name: the descriptor, or -1 with errno set
// (EEXIST when anything lies there).
int CreateNew(const std::string& path, int mode = 0644);
using KeepHook = bool (*)(const std::string& path);
void SetKeepHook(KeepHook hook);
bool KeptForUser(const std::string& path);

// Told of every file the program makes: `complete` once a finished file took
// its name (a commit), otherwise when a file to be filled is created (a work
// file). The hook must be safe on any thread and must not throw.
using MadeFileHook = void (*)(const std::string& path, bool complete);
void SetMadeFileHook(MadeFileHook hook);
// The program's start calls this before anything else: from then on every
// door refuses to make, write, move or remove a file (EBUSY) until a
// made-file hook is set (the note watches), so no order of the start's
// steps can write a byte the note would not know. Modules tested alone, who
// never call it, write at once.
void HoldWritesUntilNoted();
// False with errno EBUSY while the writes are held: the doors ask it first.
bool WritesAllowed();
void NoteMadeFile(const std::string& path, bool complete);
// Told of a file the program makes anew (a work or side file) before it
// has its name, by its identity: the note knows it before anything shows
// at `path`. Where the name is then refused, the work-gone hook follows.
// Safe on any thread, must not throw.
using NamelessFileHook = void (*)(const std::string& path, dev_t device, ino_t inode);
void SetNamelessFileHook(NamelessFileHook hook);
void NoteNamelessFile(const std::string& path, dev_t device, ino_t inode);
// New files are made without a name first; where the file system refuses
// that (EOPNOTSUPP, EISDIR or EINVAL of an old kernel) or no /proc names
// them, at their name exclusively, told just after. A test puts its own
// refusal `err` in the system's place (0: the system answers again).
void RefuseNamelessFiles(int err);
// The test driver's hold at a file begun (its script's `made`): told the
// moment the name is there, before the made-file hook, on the thread that
// made the file.
using MadeFileStep = void (*)(const std::string& path);
void SetMadeFileStep(MadeFileStep step);
// Told when a work file is gone from its name: renamed over its target or
// removed unfinished. Safe on any thread, must not throw.
using WorkGoneHook = void (*)(const std::string& workPath);
void SetWorkGoneHook(WorkGoneHook hook);
void NoteWorkGone(const std::string& workPath);
// Told after the program removed one of its own files (a side file of a
// list going at its name): a step on the disk like a file made. Safe on any
// thread, must not throw.
using RemovedFileHook = void (*)(const std::string& path);
void SetRemovedFileHook(RemovedFileHook hook);
void NoteRemovedFile(const std::string& path);
// Whether the file at `path` may be rewritten: false with the reason when
// its owner's write permission is off (root could write through such a mode;
// the program keeps to it) or it is marked immutable or append-only. Asked
// of WhatLiesAt, so another user's link in a shared folder is refused too.
bool MayRewrite(const std::string& path, std::string* why = nullptr);

// Copies `from` to `to` through a work file; false with a reason otherwise.
bool CopyFileAtomic(const std::string& from, const std::string& to, std::string* error = nullptr);
// Copies each (from, to) pair through its own work file; the targets are
// renamed into place only once every copy is complete and flushed, so a
// failed read or write changes none of them. `err` gets the system error of
// a failure (0 when it had none).
bool CopyFilesAtomic(const std::vector<std::pair<std::string, std::string>>& fromTo, std::string* error = nullptr,
                     int* err = nullptr);

// The one check before a file the program rewrites in place of the user's
// copy (settings, a list's companion, a macro, a draws text): one that may not
// be rewritten by this user (its owner's write bit off, as MayRewrite) is
// kept as it is, though a rename beside it would pass. "" when it may be
// rewritten or is not there yet; else the sentence for the box under the
// file's name ("Die Datei ist schreibgeschützt und wird nicht verändert.").
std::string RewriteRefusal(const std::string& path);
// The same for a writer that passes failures up: false with that sentence
// in `error` and no system error in `err` (0), so a box shows the sentence.
bool MayRewriteOrRefuse(const std::string& path, std::string* error = nullptr, int* err = nullptr);

} // namespace platform
