#pragma once
// Every save onto a name the user typed or chose goes through here: the name
// gets its kind's extension, a file that is there (or the companion of a list
// that is there) is replaced only after a question, never when it may not be
// written, and what it held goes into the trash as a delete would put it.
//
// The rules this file keeps for the program as a whole:
//
// Saving onto a name: every save onto a name the user chose goes through `SaveOnName` (`Named`,
// `Decide`, `Enter`) and the window's door in `tiplist::entries` (ask, refuse read-only,
// `Replacing` puts the old file into the trash). Made files move into a user's folder through
// `platform::MoveMadeFile`.
#include "platform/FileAt.h"
#include "platform/shell.h"

#include <functional>
#include <string>
#include <vector>

namespace SaveOnName {

struct Kind {
    std::string ext;      // ".qxt", ".pdf", ".mak", ...
    bool list = false;    // a tip list: its companion file belongs to it
};
inline const Kind kListe{".qxt", true};

// The file a typed or chosen name stands for. A list follows the typed-list
// rule (".qxt" unless the name ends in it in any case); any other file gets
// `kind.ext` only when its name has no extension at all. `folder` goes before
// a name that is no absolute path; an existing file whose name differs only
// in case is that file. Blanks stay as the caller left them; "" for a blank
// name.
std::string Named(const std::string& folder, const std::string& typed, const Kind& kind);

// The file a save onto `path` writes: `path` itself, or where the symbolic
// links there lead, so that a link stays a link.
std::string Resolved(const std::string& path);

// What saving onto `path` would touch, decided without asking anybody.
struct Target {
    std::string path;
    std::string companion;               // lists only
    std::vector<std::string> existing;   // path and companion, as far as they are there
    std::string refused;                 // the first of them that may not be rewritten
    std::string why;                     // its reason ("schreibgeschützt", "unveränderlich", ...)
    bool noFile = false;                 // it is a folder or a special file (a pipe, a device)
    bool folder = false;                 // a folder
    platform::FileKind refusedKind = platform::FileKind::Nothing;   // what lies at `refused`, as Decide found it
    bool Replaces() const { return !existing.empty(); }
};
Target Decide(const std::string& path, const Kind& kind);

// The question before a file is replaced (default No).
std::string Question(const Target& t, const Kind& kind);
// The text of the refusal, under the file's name.
std::string Refusal(const Target& t);

// The question before a file is replaced (Question(t, kind)), put by the
// window with No as its default: true for Yes.
using Ask = std::function<bool(const std::string& question)>;

// Whether a save onto `t` may go on: kRefused when a file it touches may not
// be rewritten (the window names t.refused with Refusal(t)); for a target
// that is there, the answer of `ask` (none: the window asked its own
// question already). The windows' door with its boxes is
// tiplist::entries::MayWrite.
enum class Door { kWrite, kRefused, kNo };
Door Enter(const Target& t, const Kind& kind, const Ask& ask);

// Puts what a save replaces into the trash while it stays in place, so the
// save's rename leaves the old bytes there. Undone at its end unless `Done`
// was called: a failed save leaves no trash entry behind.
class Replacing {
public:
    explicit Replacing(const Target& t);
    ~Replacing();
    Replacing(const Replacing&) = delete;
    Replacing& operator=(const Replacing&) = delete;
    bool ok() const { return error_.empty(); }
    // The file that could not go into the trash and why.
    const std::string& file() const { return file_; }
    const std::string& error() const { return error_; }
    int err() const { return err_; }   // the system's error, 0 when it gave none
    void Done() { entries_.clear(); }
    // Removes the replaced files themselves (their bytes are in the trash),
    // for a save that makes its file anew: false with the file and the
    // system error of the first that could not go.
    bool RemoveOld(std::string* file, int* err) const;
    // Removes one of the replaced files (its bytes are in the trash), for a
    // save that leaves nothing at that name (a list copied without a
    // companion): false with the system error when it cannot go, or with 0
    // when it is none of the replaced files.
    bool RemoveOld(const std::string& file, int* err) const;

private:
    std::vector<std::string> files_;
    std::vector<platform::shell::TrashEntry> entries_;
    std::string file_, error_;
    int err_ = 0;   // the system's error, worded by the box
};

} // namespace SaveOnName
