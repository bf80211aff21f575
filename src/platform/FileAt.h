#pragma once
// What lies at a name, asked once and answered in one form: where its links
// lead, followed hop by hop in the folder each link really lies in (through
// that folder's descriptor, as the system follows them, never by joining
// text), and the kind of file found there. A link another user owns in a
// folder others may write to is not followed (the kernel's rule for shared
// folders: only the user's own links and the folder owner's), also where
// the system would let it through.
#include <cstdint>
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
};

// The one answer to "what lies at `path`".
FileAt WhatLiesAt(const std::string& path);

// Which file lies at `path` and in what state, for telling whether it
// changed: asked of the regular file the links lead to (as WhatLiesAt
// follows them), never opened, so a file closed to the user has one too.
// None where no regular file lies there.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t size = 0;
    int64_t mtimeNs = 0;   // last write, nanoseconds since the epoch
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const std::string& path);
// Its size; -1 where no regular file lies there.
int64_t SizeOf(const std::string& path);
// Whether one regular file lies at both names.
bool SameFile(const std::string& a, const std::string& b);

// Why the program may neither read nor replace what lies there: 0 for a
// regular file or nothing, EISDIR for a folder, ENOTSUP (kNotRegular) for a
// pipe, a device or a socket, EACCES for another user's link, ELOOP.
int KindRefusal(FileKind kind);

// The words a box says for it ("eine Pipe", "ein Gerät", "ein Socket",
// "ein Ordner", "eine Verknüpfung eines anderen Benutzers in einem Ordner,
// in den auch andere schreiben dürfen"); empty for a regular file or nothing.
std::string KindWords(FileKind kind);

// Whether the system's rule keeps the program from following a link owned
// by `linkOwner` that lies in a folder of `folderOwner` with `folderMode`.
bool ForeignLink(uid_t linkOwner, uid_t folderOwner, mode_t folderMode);

} // namespace platform
