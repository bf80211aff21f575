/*
 * Finds out what lies at a path while following links by hand: WhatLiesAt goes from link to link,
 * stops at one that ForeignLink rejects, and fills a FileAt with what it reaches. StampOf, SizeOf
 * and SameFileAt read their answers from that record, and WhereItLeads turns its path into a real
 * one even where folders are missing. KindRefusal and KindWords put the kind into an errno value
 * or German words. Nothing is kept between calls, so an answer describes only the moment of the
 * look.
 */
#include "platform/FileAt.h"

#include <pwd.h>
#include <vector>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {

// the system's bound on a chain of links
constexpr int kHops = 40;

// Closes its descriptor at the end of the scope, which the many early returns below rely on. It is
// built in place from the open call; a copy would close the same number twice.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The path the system has for the folder open at `fd`.
std::string folderPath(int fd)
{
    char buf[PATH_MAX + 1];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    // readlink writes no terminating zero, so the length comes from n. An empty result means the
    // path could not be read.
    const ssize_t n = ::readlink(proc.c_str(), buf, PATH_MAX);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

FileKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Device;
}

} // namespace

// Example: in a folder of mode 1777 owned by root, a link of user 1001 is foreign to user 1000,
// while root's own link there passes. In a 0755 folder no link is foreign, whoever owns it.
bool ForeignLink(uid_t linkOwner, uid_t folderOwner, mode_t folderMode)
{
    // others may write there: one of them may have put the link
    if (!(folderMode & (S_IWOTH | S_IWGRP)))
        return false;
    return linkOwner != ::geteuid() && linkOwner != folderOwner;
}

FileAt WhatLiesAt(const std::string& path)
{
    // what statx told of the file found, its folder open at `dir`
    auto describe = [](FileAt& at, const struct statx& sx, int dir, const std::string& name) {
        at.kind = kindOf(sx.stx_mode);
        at.size = sx.stx_size;
        at.owner = sx.stx_uid;
        at.group = sx.stx_gid;
        at.mode = sx.stx_mode & 07777;
        at.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        at.inode = sx.stx_ino;
        at.links = sx.stx_nlink;
        at.accessed = {static_cast<time_t>(sx.stx_atime.tv_sec), static_cast<long>(sx.stx_atime.tv_nsec)};
        at.modified = {static_cast<time_t>(sx.stx_mtime.tv_sec), static_cast<long>(sx.stx_mtime.tv_nsec)};
        at.changed = {static_cast<time_t>(sx.stx_ctime.tv_sec), static_cast<long>(sx.stx_ctime.tv_nsec)};
        // Asking for the birth time does not guarantee it; the returned mask tells whether the
        // file system supplied one.
        at.hasBirth = (sx.stx_mask & STATX_BTIME) != 0;
        if (at.hasBirth)
            at.born = {static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)};
        constexpr uint64_t kFixed = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
        // A clear attribute bit means "not set" only if the file system reports both bits at all,
        // hence the look at the mask first.
        if ((sx.stx_attributes_mask & kFixed) == kFixed) {
            at.fixed = (sx.stx_attributes & kFixed) != 0;
        } else if (at.kind == FileKind::Regular) {
            // a file system that does not tell through statx: its flags read of
            // the file opened (a device put there since is refused by fstat)
            Fd f{::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)};
            struct stat opened {};
            int attr = 0;
            // An ioctl number can mean something else to a device, so fstat must come before it. A
            // file that cannot be opened for reading counts as not fixed.
            at.fixed = f.fd >= 0 && ::fstat(f.fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                       ::ioctl(f.fd, FS_IOC_GETFLAGS, &attr) == 0 && (attr & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
        }
        // as the system judges it for this user: ACLs, a read-only disk
        at.writeRefusal = ::faccessat(dir, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
        at.executable = at.kind == FileKind::Regular && (at.mode & 0111) != 0 &&
                        ::faccessat(dir, name.c_str(), X_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
    };
    FileAt at{path, FileKind::Nothing};
    at.error = ENOENT;
    if (path.empty())
        return at;
    std::string p = path;
    // Up to 40 links are followed: the look at hop 40 may still find the file, but a 41st link
    // ends in LinkLoop.
    for (int hop = 0; hop <= kHops; ++hop) {
        const size_t slash = p.rfind('/');
        // "/a/b" gives "/a" and "b", "/b" gives "/" and "b", a bare "b" gives "." and "b", and
        // "/a/b/" gives "/a/b" and ".".
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
        // a name ending in '/' is the folder itself
        const std::string name = slash == std::string::npos ? p : slash + 1 == p.size() ? "." : p.substr(slash + 1);
        // the folder as the system finds it: its links and `..` taken there
        Fd dir{::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
        struct statx sx {};
        if (dir.fd < 0 ||
            ::statx(dir.fd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
            // For a link whose target is missing, path names that target and linked is already
            // true, while kind stays Nothing.
            at.error = errno;
            at.path = p;
            return at;
        }
        if (!S_ISLNK(sx.stx_mode)) {
            // a name reached through a link is given in its real folder
            if (hop > 0 && name != "." && name != "..")
                if (const std::string real = folderPath(dir.fd); !real.empty())
                    p = (real == "/" ? "" : real) + "/" + name;
            at.path = p;
            at.error = 0;
            describe(at, sx, dir.fd, name);
            return at;
        }
        at.linked = true;
        struct stat ds {};
        // The link is judged by the folder held open, before its target is read. If the folder
        // cannot be examined, the link is treated as foreign.
        if (::fstat(dir.fd, &ds) != 0 || ForeignLink(sx.stx_uid, ds.st_uid, ds.st_mode)) {
            at.path = p;
            at.kind = FileKind::ForeignLink;
            at.error = EACCES;
            return at;
        }
        char buf[PATH_MAX + 1];
        const ssize_t n = ::readlinkat(dir.fd, name.c_str(), buf, PATH_MAX);
        if (n <= 0) {
            at.error = n < 0 ? errno : ENOENT;
            at.path = p;
            return at;
        }
        const std::string to(buf, static_cast<size_t>(n));
        if (to.front() == '/') {
            p = to;
        } else {
            // A relative target counts from the folder holding the link. With the link in /srv/a,
            // "../b/y" becomes "/srv/a/../b/y", and the next round's open resolves the "..".
            const std::string real = folderPath(dir.fd);
            // Without the folder's path the target cannot be placed; error still holds the ENOENT
            // set at the start.
            if (real.empty()) {
                at.path = p;
                return at;
            }
            p = (real == "/" ? "" : real) + "/" + to;
        }
    }
    at.path = p;
    at.kind = FileKind::LinkLoop;
    at.error = ELOOP;
    return at;
}

// Resolves the part that exists and keeps the rest as written, calling itself on the parent
// folder. If /data links to /srv/data and has no "neu", "/data/neu/x.txt" first asks for
// "/data/neu", gets "/srv/data/neu" and returns "/srv/data/neu/x.txt". A foreign link is not
// followed: the result names the link itself in its real folder.
[[gnu::noinline]] std::string WhereItLeads(const std::string& path)
{
    if (path.empty())
        return {};
    const FileAt at = WhatLiesAt(path);
    const std::string& p = at.path;
    auto realFolder = [](const std::string& folder) {
        const Fd d{::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
        return d.fd >= 0 ? folderPath(d.fd) : std::string();
    };
    if (at.kind == FileKind::Folder)
        if (std::string real = realFolder(p); !real.empty())
            return real;
    const size_t slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        // a folder that is not there, named by a step of the path itself
        const std::string above = folder == p ? std::string() : WhereItLeads(folder);
        return std::filesystem::path(above.empty() ? folder : above).append(name).lexically_normal().string();
    }
    if (const std::string real = realFolder(folder); !real.empty())
        return (real == "/" ? "" : real) + "/" + name;
    // a folder not there: where the part that is there leads, the rest as written
    const std::string above = folder == p ? std::string() : WhereItLeads(folder);
    return std::filesystem::path(above.empty() ? folder : above).append(name).lexically_normal().string();
}

bool SameFileAt(const std::string& a, const std::string& b)
{
    const FileAt x = WhatLiesAt(a);
    if (x.error != 0)
        return false;
    const FileAt y = WhatLiesAt(b);
    // An inode number is unique only within its device, so both must match. Two hard links to one
    // file are therefore the same, while a missing file or a foreign link equals nothing.
    return y.error == 0 && x.device == y.device && x.inode == y.inode;
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    return StampOf(WhatLiesAt(path));
}

std::optional<FileStamp> StampOf(const FileAt& at)
{
    if (at.kind != FileKind::Regular)
        return std::nullopt;
    // Times become whole nanoseconds: 2 s and 5 ns give 2000000005. The change time also catches a
    // rewrite of equal size whose modification time was set back.
    return FileStamp{at.device, at.inode, static_cast<int64_t>(at.size),
                     static_cast<int64_t>(at.modified.tv_sec) * 1000000000LL + at.modified.tv_nsec,
                     static_cast<int64_t>(at.changed.tv_sec) * 1000000000LL + at.changed.tv_nsec};
}

int64_t SizeOf(const std::string& path)
{
    const std::optional<FileStamp> st = StampOf(path);
    // -1 keeps a missing or non-regular file apart from an empty one, which gives 0.
    return st ? st->size : -1;
}

// 0 lets the caller go on, also for Nothing, since a file may still be created there. Pipes,
// devices and sockets fall to ENOTSUP, for which ErrorText looks up the words of the kind.
int KindRefusal(FileKind kind)
{
    switch (kind) {
    case FileKind::Nothing:
    case FileKind::Regular:
        return 0;
    case FileKind::Folder:
        return EISDIR;
    case FileKind::ForeignLink:
        return EACCES;
    case FileKind::LinkLoop:
        return ELOOP;
    default:
        return ENOTSUP;
    }
}

std::string KindWords(FileKind kind)
{
    switch (kind) {
    case FileKind::Pipe:
        return "eine Pipe";
    case FileKind::Device:
        return "ein Gerät";
    case FileKind::Socket:
        return "ein Socket";
    case FileKind::Folder:
        return "ein Ordner";
    case FileKind::ForeignLink:
        return "eine Verknüpfung eines anderen Benutzers in einem Ordner, in den auch andere schreiben dürfen; "
               "ihr wird nicht gefolgt";
    // Empty for Regular, Nothing and LinkLoop; NotRegularWords and ErrorText test for that and use
    // their general wording instead.
    default:
        return {};
    }
}

std::string OwnerName(uid_t owner)
{
    struct passwd pw {};
    struct passwd* found = nullptr;
    std::vector<char> buf(16384);
    // A return of 0 with found still null means there is no such user. Then, as on an error or an
    // empty name, the number itself is given, such as "1001".
    if (::getpwuid_r(owner, &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name && *found->pw_name)
        return found->pw_name;
    return std::to_string(static_cast<unsigned long long>(owner));
}

} // namespace platform
