#pragma once
// One way to tell a failed file operation: a single box with the operation
// as its title, the file as the user names it and the reason in words, the
// system's own text after it.
//
// The rules this file keeps for the program as a whole:
//
// Errors: one box per failed operation, `FileErrorBox::Show(operation, path, errno)` or a window's
// own first line over `FileErrorBox::Text`, naming the file the user knows and the reason in
// German. `FileErrorBox` is the one place that turns a system error into words (`Reason`: German
// words, the system's text in brackets, kept below every layer as `platform::ErrorReason` so the
// platform's own results carry the same words through `platform::ErrorText`; nothing else calls
// `strerror`, `errorString`, an error code's `message()` or an exception's `what()`, test
// `Fehlerworte`; an exception goes through `FileErrorBox::Text(e)`) and a work file's name into
// its target's (`UserFile`; `Text(workFile)` takes a failed `platform::WorkFile`'s target and
// error, `WorkFile::FailedFile()`); writers pass that text up and show no box of their own, and
// several files failing for one cause are told in one box (ZF02's `K<k>.dat`). A pipe, device or
// folder at a list's side name or companion is refused as such before a pass starts
// (`TipListSides::Refusal`, `Document::SideRefusal`): not a byte changes. A file that cannot be
// read is told in one sentence with its reason, `FileErrorBox::Unreadable` (a list's
// `TipListStream::Unreadable`); a list is counted only with the reason it cannot be
// (`TipListStream::CountRows`), so every reader has the reason to name.
#include "platform/OpenToRead.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace platform {
class WorkFile;
}

namespace FileErrorBox {

// The reason for the system error `err` in German words, the system's text in
// brackets after them ("Kein Speicherplatz mehr auf dem Datenträger (No space
// left on device)"); an error without words of its own is named by number.
std::string Reason(int err);
// The reason a work file failed, for a caller that names the file itself:
// its system error's words, or the work file's own when it has none.
std::string Reason(const platform::WorkFile& failed);

// The name the user knows for `path`: a work file ("<target>.~wrk") is named
// by the file it was to become; any other name as it stands.
std::string UserFile(const std::string& path);

// The box's text: the file the user knows (decoded as the file system has
// it) and the reason, or `detail` when there is no system error (err 0).
std::string Text(const std::string& path, int err, const std::string& detail = {});
// The same for a failed work file: its target (or the source it failed to
// read) and the system error, or the work file's own words when it has none.
std::string Text(const platform::WorkFile& failed);

// The same for a step that ended in an exception: a file error names its file
// and reason, any other system error its reason; other exceptions give their
// own text.
std::string Text(const std::exception& e);

// The one sentence for a file that cannot be read, with its reason:
// "<noun> <file> kann nicht gelesen werden." (noun as the caller names the
// file: "Die Tippliste", "Die Datei"), and on the next line what lies at the
// name, how large a file of its kind (at most `most` bytes) may be, or the
// system's reason for `err`. A caller that knows no reason (err 0) gets the
// one the reader meets there now; `detail` (a read's own words) follows when
// there is none.
std::string Unreadable(const std::string& noun, const std::string& path, int err, const platform::ReadBound& most,
                       const std::string& detail = {});

// The same for a caller that holds the reason as text as well: the system
// error's words where there is one, else `why`; `why` alone when no file is
// known.
std::string Describe(const std::string& path, int err, const std::string& why);

// "Datei: <path>" over `text`, unless `text` names the file already: a
// box names its file once.
std::string NamedOnce(const std::string& path, const std::string& text);

// Shows that text in one critical box titled `operation`.
void Show(const std::string& operation, const std::string& path, int err, const std::string& detail = {});

// A file one step of a batch left as it was, and why.
struct Failed {
    std::string path;
    int err = 0;
    std::string detail;
};
// One critical box titled `operation` for the files of a batch that failed:
// `intro`, then each file with its reason (nothing when none failed).
void ShowFiles(const std::string& operation, const std::string& intro, const std::vector<Failed>& files);

// From now on a settings file that cannot be written is shown in this box,
// titled "Einstellungen speichern", once per file.
void ReportSettingsWrites();

} // namespace FileErrorBox
