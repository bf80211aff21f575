#pragma once
// File tests and whole-file operations that never fail loudly: they answer
// with a flag, -1 or an empty text. Paths resolve without regard to case.
//
// The rules this file keeps for the program as a whole:
//
// Deleting: a delete the user asked for (lists, reports, a protocol) goes through
// `modDateiOperationen::ShellDeleteFile`, into the trash; it removes a file for good only after
// its own question naming the file (`confirm`), so no call can do that unasked. The program's own
// files go through their doors: results `tiplist::ResultFile::Remove`, work files
// `platform::DiscardWorkFile`, a file made where none lay and taken back when its work fails (a
// new list's companion) `tiplist::NewFile`, and what a save replaced, whose bytes are in the
// trash, `SaveOnName::Replacing::RemoveOld`. A file the program left for the user elsewhere moves
// through `platform::MoveMadeFileNew`, never over a file. Files a step puts into the trash unasked
// go through `modDateiOperationen::TrashFiles`; the ones that stayed are named in one box
// (`FileErrorBox::ShowFiles`), and no status counts them as gone.
#include "core/FileErrorBox.h"
#include "platform/OpenToRead.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modDateiOperationen {

// Result codes of ShellDeleteFile besides 0 (success).
enum : int32_t { kDeleteNotFound = 2, kDeleteFailed = 5, kDeleteCancelled = 1223 };

// These functions take a path as the literal name of one file: "*" and "?"
// are characters of the name, so deleting "Was?.qxt" never touches
// "Was1.qxt". Patterns go through FindFiles only.

// The question before a file is deleted, put by the window ("Datei löschen",
// Yes/No): true for Yes.
using DeleteQuestion = std::function<bool(const std::string& question)>;

// Deletes a file into the user's trash. Only with `confirm` and without
// allowUndo does it go for good, after the question naming the file: no call
// removes a file for good unasked. With `confirm` the user is asked first in
// either case. Trailing NUL characters of the path are ignored. Returns 0 on
// success; otherwise `why` (when given) tells why and `err` gets the system
// error (0 when it had none).
int32_t ShellDeleteFile(std::string path, bool allowUndo, const DeleteQuestion& confirm,
                        std::string* why = nullptr, int* err = nullptr);

// Moves each file into the trash, unasked: the files that stayed, with the
// reason, for one box of the caller's (FileErrorBox::ShowFiles).
std::vector<FileErrorBox::Failed> TrashFiles(const std::vector<std::string>& paths);

// True when the path names a regular file.
bool FileExists(const std::string& path);

// The regular files whose names match the "*"/"?" pattern of the last
// component (without regard to case), sorted.
std::vector<std::string> FindFiles(const std::string& pattern);

// Length in bytes; -1 when it cannot be determined (missing, a folder, over
// 2 GiB, any error).
int32_t GetFileLength(const std::string& path);

// The whole file as text within its kind's bound ("" when it does not
// exist). When an existing file cannot be read, "" is returned and `error`
// (when given) tells why.
std::string ReadTextFile(const std::string& path, const platform::ReadBound& bound, std::string* error = nullptr);

// Puts the rows of the list at `path` into a random order, `passes` times.
// Each pass draws rows at random until about 91 % are taken and appends the
// rest in their order; every row gets slip number "0". The list is replaced
// only by renaming the complete ".mix" work file over it, so a failed pass
// leaves it as the previous pass made it. Progress and errors go to panel 4.
// Returns the passes completed; `err` gets the system error that stopped a
// pass (0 when none), `why` the sentence naming what lies at the work file's
// name when that stopped the first ("" otherwise).
int32_t MixTippliste(const std::string& path, int32_t passes, int& err, std::string& why);

} // namespace modDateiOperationen
