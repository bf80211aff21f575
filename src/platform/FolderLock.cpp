#include "platform/FolderLock.h"
#include "platform/FileAt.h"
#include "platform/ErrorText.h"

#include <cerrno>
#include <charconv>
#include <string_view>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {

// A record lock (not flock): another process can ask who holds it without
// taking it, and a child started through fork does not inherit it.
struct flock WholeFileLock(short type)
{
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;
    return l;
}

// A lock file this user may not open for writing (a restored backup left
// it read-only, or another user made it) is replaced, unless a running copy
// holds it. Whoever replaces it holds an flock on the old file meanwhile, so
// two starts never both replace it; -1 with errno when it stays.
int ReplaceReadOnlyLockFile(const std::string& path, int openErrno)
{
    const int old = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (old < 0) {
        errno = openErrno;
        return -1;
    }
    struct stat held {};
    struct flock l = WholeFileLock(F_WRLCK);
    int fd = -1;
    int err = openErrno;
    if (::flock(old, LOCK_EX | LOCK_NB) != 0) {
        err = EAGAIN;   // another start is replacing it
    } else if (::fcntl(old, F_GETLK, &l) == 0 && l.l_type != F_UNLCK) {
        err = EAGAIN;   // a running copy holds it
    } else if (const FileAt now = WhatLiesAt(path); ::fstat(old, &held) == 0 && now.RegularAtName() &&
                                                     held.st_dev == now.device && held.st_ino == now.inode) {
        if (::unlink(path.c_str()) == 0)
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            err = errno == ENOENT || errno == EACCES || errno == EPERM || errno == EROFS ? openErrno : errno;
    } else {
        // replaced meanwhile: the new file is opened as usual
        fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        err = errno;
    }
    ::close(old);
    if (fd < 0)
        errno = err;
    return fd;
}

// Set when the lock file belongs to another user and stays: the start names
// that, never "running already" (another user's file is no copy of ours).
int gForeignLockStays = 0;
long gForeignOwner = -1;
// The owner of a lock file another user's running copy holds; -1 for none.
long gHeldByOther = -1;
// Set when a link lies at the lock's name: it stays, and the start says so.
bool gLinkAtLock = false;

// Whether a process holds a write lock on the file, as a running copy does,
// asked of the kernel's table of locks: another user's lock file is closed to this user, so its record
// lock cannot be asked through a descriptor.
[[gnu::noinline]] bool LockHeldOn(const struct stat& file)
{
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    std::string table;
    char buf[65536];
    constexpr std::size_t kBound = 16u << 20;   // far more locks than a machine holds
    for (ssize_t n; table.size() < kBound && (n = ::read(fd, buf, sizeof buf)) > 0;)
        table.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    // "1: POSIX  ADVISORY  WRITE 1234 08:01:56789 0 EOF": major and minor in
    // hex, the inode in decimal
    std::string key = " ";
    auto number = [&key](unsigned long long v, int base, std::size_t least) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v, base).ptr;
        key.append(least > static_cast<std::size_t>(end - digits) ? least - static_cast<std::size_t>(end - digits) : 0, '0');
        key.append(digits, end);
    };
    number(major(file.st_dev), 16, 2);
    key += ':';
    number(minor(file.st_dev), 16, 2);
    key += ':';
    number(file.st_ino, 10, 1);
    key += ' ';
    // a write lock is what a running copy holds; a read lock is nobody's copy
    for (std::size_t at = table.find(key); at != std::string::npos; at = table.find(key, at + 1)) {
        const std::size_t from = table.rfind('\n', at) + 1;
        if (std::string_view(table).substr(from, at - from).find(" WRITE ") != std::string_view::npos)
            return true;
    }
    return false;
}

// Another user's lock file is never taken for a running copy of this user's:
// it goes where the folder lets the user remove it, else it stays and the
// start is told whose it is. -1 with errno when it stays. While a process
// holds a write lock on it, another user's copy runs on this folder: the
// start is kept out as by a copy of its own, so two copies never share it.
int ReplaceForeignLockFile(const std::string& path, const struct stat& seen)
{
    if (const FileAt now = WhatLiesAt(path);
        now.Taken() && (now.linked || now.device != seen.st_dev || now.inode != seen.st_ino)) {
        // replaced meanwhile (another start of this user): its file decides
        return ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    }
    if (LockHeldOn(seen)) {
        gHeldByOther = static_cast<long>(seen.st_uid);
        errno = EAGAIN;
        return -1;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        gForeignLockStays = errno;
        gForeignOwner = static_cast<long>(seen.st_uid);
        return -1;
    }
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
}

int OpenFolderLockFile(const std::string& path)
{
    gForeignLockStays = 0;
    gHeldByOther = -1;
    gLinkAtLock = false;
    // 0600: a lock file others may open is one they may lock, which would
    // keep this user's start out
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0 && (errno == ELOOP || (errno == EEXIST && WhatLiesAt(path).linked))) {
        // a link at the lock's name is the user's: neither followed nor
        // replaced, and the start names it
        gLinkAtLock = true;
        errno = ELOOP;
        return -1;
    }
    struct stat st {};
    const int openErrno = errno;
    if (fd < 0) {
        // one that could not be opened: what lies at the name, as a link there stays unfollowed
        const FileAt at = WhatLiesAt(path);
        if (!at.Taken() || at.linked) {
            errno = openErrno;
            return -1;
        }
        st.st_dev = at.device;
        st.st_ino = at.inode;
        st.st_uid = at.owner;
        st.st_mode = at.mode | (at.kind == FileKind::Regular ? S_IFREG : 0);
    } else if (::fstat(fd, &st) != 0) {
        ::close(fd);
        errno = openErrno;
        return -1;
    }
    if (st.st_uid != ::geteuid()) {
        if (fd >= 0)
            ::close(fd);
        return ReplaceForeignLockFile(path, st);
    }
    if (fd < 0 && openErrno == EACCES)
        return ReplaceReadOnlyLockFile(path, openErrno);
    if (fd < 0) {
        errno = openErrno;
        return -1;
    }
    // a lock file of an earlier version was open to everyone to read
    if ((st.st_mode & 077) != 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 0700);
    return fd;
}

std::map<std::string, int>& HeldFolderLocks()
{
    static std::map<std::string, int> held;
    return held;
}

} // namespace

std::string FolderLockPath(const std::string& folder)
{
    return folder + (folder.ends_with('/') ? "" : "/") + "TIRVO2022.lock";
}

FolderLockResult LockFolder(const std::string& folder, std::string* why)
{
    // record locks belong to the process: a second descriptor of the same
    // file, once closed, would drop the lock, so each folder is opened once
    auto& held = HeldFolderLocks();
    const std::string path = FolderLockPath(folder);
    if (held.contains(path))
        return FolderLockResult::Taken;
    const int fd = OpenFolderLockFile(path);
    if (fd < 0 && errno == EAGAIN) {
        if (why && gHeldByOther >= 0)
            *why = OwnerName(static_cast<uid_t>(gHeldByOther));
        return FolderLockResult::HeldElsewhere;
    }
    if (fd < 0) {
        if (why)
            *why = gLinkAtLock ? path + "\r\nAn diesem Namen liegt eine Verknüpfung; sie bleibt, wie sie ist. Bitte "
                                        "entfernen Sie sie, damit das Programm seine Sperrdatei anlegen kann."
                   : gForeignLockStays
                       ? ErrorText(path, gForeignLockStays) + "\r\nDie Sperrdatei " +
                             OwnerWords(static_cast<uid_t>(gForeignOwner)) + "."
                       : ErrorText(path, errno);
        return FolderLockResult::Failed;
    }
    struct flock l = WholeFileLock(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &l) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EACCES || e == EAGAIN)
            return FolderLockResult::HeldElsewhere;
        if (why)
            *why = ErrorText(path, e);
        return FolderLockResult::Failed;
    }
    // another start may have put a new file at the name meanwhile: the one
    // at the name decides
    struct stat mine {};
    if (const FileAt named = WhatLiesAt(path); ::fstat(fd, &mine) != 0 || !named.Taken() || named.linked ||
                                               mine.st_dev != named.device || mine.st_ino != named.inode) {
        ::close(fd);
        return FolderLockResult::HeldElsewhere;
    }
    held[path] = fd;
    return FolderLockResult::Taken;
}

void UnlockFolder(const std::string& folder)
{
    auto& held = HeldFolderLocks();
    const auto it = held.find(FolderLockPath(folder));
    if (it == held.end())
        return;
    ::close(it->second);
    held.erase(it);
}

long FolderLockHolder(const std::string& folder)
{
    const int fd = ::open(FolderLockPath(folder).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct flock l = WholeFileLock(F_WRLCK);
    const bool asked = ::fcntl(fd, F_GETLK, &l) == 0;
    ::close(fd);
    return asked && l.l_type != F_UNLCK ? static_cast<long>(l.l_pid) : 0;
}

} // namespace platform
