#pragma once
// What lies at a name, asked once and answered in one form: where its links
// lead, followed hop by hop in the folder each link really lies in (through
// that folder's descriptor, as the system follows them, never by joining
// text), and the kind of file found there. A link another user owns in a
// folder others may write to is not followed (the kernel's rule for shared
// folders: only the user's own links and the folder owner's), also where
// the system would let it through. Whatever else a caller wants to know of
// the file (its size, owner, mode, times, whether it may be written) comes
// with the same answer: no second look at the name, which may since lead
// elsewhere.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

enum class FileKind {
    Nothing,       // no file at the name (a link's missing target too)
    Regular,
    Folder,
    Pipe,
    Device,
    Socket,
    ForeignLink,   // another user's link in a shared folder, not followed
    LinkLoop,      // links that never end in a file
};

struct FileAt {
    // Where the links lead: the name itself when no link lies there, else
    // the file the last link names (in its real folder); for a ForeignLink
    // the link that was not followed.
    std::string path;
    FileKind kind = FileKind::Nothing;

    // What the system tells of the file found there (all zero where none
    // was): the file's own, through every link.
    uint64_t size = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;   // permission bits only
    dev_t device = 0;
    ino_t inode = 0;
    // names the file has (hard links): a file of the program's has one
    uint64_t links = 0;
    timespec accessed{}, modified{}, changed{}, born{};
    bool hasBirth = false;   // the file system keeps when a file was made
    // A link lay at the name itself (also one that leads nowhere).
    bool linked = false;
    // Marked immutable or append-only: nobody rewrites it, root included.
    bool fixed = false;
    // Why no file was found: the system's error (ENOENT, ENOTDIR, EACCES for
    // a folder on the way closed to the user, ELOOP), EACCES for a ForeignLink;
    // 0 when a file lies there.
    int error = 0;
    // Whether this user may write the file found: 0, or the system's reason
    // (EACCES, EROFS, EPERM for an immutable one).
    int writeRefusal = 0;
    // A regular file this user may run.
    bool executable = false;

    // Anything at the name itself, a link leading nowhere included.
    bool Taken() const { return linked || kind != FileKind::Nothing; }
    // A regular file right at the name, no link on the way there.
    bool RegularAtName() const { return !linked && kind == FileKind::Regular; }
};

// The one answer to "what lies at `path`".
FileAt WhatLiesAt(const std::string& path);

// Where `path` leads, as one absolute path without links, "." or "..": the
// real folder of what WhatLiesAt finds there (another user's link in a
// shared folder not followed), and its name; a folder's own real path. Where
// the name or its folders are not there, the part that is there resolved
// and the rest as written.
std::string WhereItLeads(const std::string& path);

// Whether both names lead to one file that is there (links followed as
// WhatLiesAt follows them).
bool SameFileAt(const std::string& a, const std::string& b);

// Which file lies at `path` and in what state, for telling whether it
// changed: taken from WhatLiesAt's answer of the regular file the links lead
// to, never opened, so a file closed to the user has one too. A rename
// brings another inode, a write another length or time, and anything done
// to it (even a write that puts its time back) a later change time.
// None where no regular file lies there.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t size = 0;
    int64_t mtimeNs = 0;   // last write, nanoseconds since the epoch
    int64_t ctimeNs = 0;   // last change of content or attributes, the same
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const std::string& path);
// The same from what WhatLiesAt told.
std::optional<FileStamp> StampOf(const FileAt& at);
// Its size; -1 where no regular file lies there.
int64_t SizeOf(const std::string& path);

// Why the program may neither read nor replace what lies there: 0 for a
// regular file or nothing, EISDIR for a folder, ENOTSUP (kNotRegular) for a
// pipe, a device or a socket, EACCES for another user's link, ELOOP.
int KindRefusal(FileKind kind);

// The words a box says for it ("eine Pipe", "ein Gerät", "ein Socket",
// "ein Ordner", "eine Verknüpfung eines anderen Benutzers in einem Ordner,
// in den auch andere schreiben dürfen"); empty for a regular file or nothing.
std::string KindWords(FileKind kind);

// The name of the user `owner` as a box names them ("nobody"), or their
// number where the system knows no name.
std::string OwnerName(uid_t owner);

// Whether the system's rule keeps the program from following a link owned
// by `linkOwner` that lies in a folder of `folderOwner` with `folderMode`.
bool ForeignLink(uid_t linkOwner, uid_t folderOwner, mode_t folderMode);

} // namespace platform
