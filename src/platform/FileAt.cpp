#include "platform/FileAt.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// the system's bound on a chain of links
constexpr int kHops = 40;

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

bool ForeignLink(uid_t linkOwner, uid_t folderOwner, mode_t folderMode)
{
    // others may write there: one of them may have put the link
    if (!(folderMode & (S_IWOTH | S_IWGRP)))
        return false;
    return linkOwner != ::geteuid() && linkOwner != folderOwner;
}

FileAt WhatLiesAt(const std::string& path)
{
    FileAt at{path, FileKind::Nothing};
    if (path.empty())
        return at;
    std::string p = path;
    for (int hop = 0; hop <= kHops; ++hop) {
        const size_t slash = p.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
        const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
        // the folder as the system finds it: its links and `..` taken there
        Fd dir{::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
        struct stat st {};
        if (dir.fd < 0 || name.empty() || ::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            at.path = p;
            return at;
        }
        if (!S_ISLNK(st.st_mode)) {
            // a name reached through a link is given in its real folder
            if (hop > 0 && name != "." && name != "..")
                if (const std::string real = folderPath(dir.fd); !real.empty())
                    p = (real == "/" ? "" : real) + "/" + name;
            at.path = p;
            at.kind = kindOf(st.st_mode);
            return at;
        }
        struct stat ds {};
        if (::fstat(dir.fd, &ds) != 0 || ForeignLink(st.st_uid, ds.st_uid, ds.st_mode)) {
            at.path = p;
            at.kind = FileKind::ForeignLink;
            return at;
        }
        char buf[PATH_MAX + 1];
        const ssize_t n = ::readlinkat(dir.fd, name.c_str(), buf, PATH_MAX);
        if (n <= 0) {
            at.path = p;
            return at;
        }
        const std::string to(buf, static_cast<size_t>(n));
        if (to.front() == '/') {
            p = to;
        } else {
            const std::string real = folderPath(dir.fd);
            if (real.empty()) {
                at.path = p;
                return at;
            }
            p = (real == "/" ? "" : real) + "/" + to;
        }
    }
    at.path = p;
    at.kind = FileKind::LinkLoop;
    return at;
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    const FileAt at = WhatLiesAt(path);
    if (at.kind != FileKind::Regular)
        return std::nullopt;
    // the file the links lead to, not followed further: what took its name
    // since is no regular file or another one
    struct stat st {};
    if (::fstatat(AT_FDCWD, at.path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, static_cast<int64_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

int64_t SizeOf(const std::string& path)
{
    const std::optional<FileStamp> st = StampOf(path);
    return st ? st->size : -1;
}

bool SameFile(const std::string& a, const std::string& b)
{
    const std::optional<FileStamp> x = StampOf(a), y = StampOf(b);
    return x && y && x->dev == y->dev && x->ino == y->ino;
}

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
    default:
        return {};
    }
}

} // namespace platform
