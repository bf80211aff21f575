#include "platform/WorkFile.h"
#include "platform/ErrorText.h"
#include "platform/FileAt.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

namespace {
int workFileCreateIn(int folder, const std::string& name, const std::string& path, int mode);
}

WorkFile::WorkFile(std::string target) : WorkFile(LinkTarget(target), PathFor(target)) {}

WorkFile::WorkFile(std::string target, std::string workPath) : work_(std::move(workPath))
{
    const FileAt at = WhatLiesAt(target);
    target_ = at.path;
    if (work_.empty() || work_ == target_) {
        error_ = "no work file beside " + target_;
        failed_ = target_;
        return;
    }
    // a pipe, device or folder at the target stays what it is, and another
    // user's link in a shared folder leads nowhere
    if (const int special = KindRefusal(at.kind)) {
        error_ = ErrorText(target_, errno_ = special);
        failed_ = target_;
        return;
    }
    // the folder opened first: the work file is made in it and renamed
    // inside it, whatever is put at its name meanwhile
    folder_ = OpenFolderOf(target_, &targetName_);
    if (folder_ < 0) {
        fail();
        return;
    }
    const size_t slash = work_.rfind('/'), targetSlash = target_.rfind('/');
    workName_ = work_.substr(slash == std::string::npos ? 0 : slash + 1);
    if (work_.substr(0, slash == std::string::npos ? 0 : slash) !=
        target_.substr(0, targetSlash == std::string::npos ? 0 : targetSlash)) {
        error_ = "no work file beside " + target_;
        failed_ = target_;
        return;
    }
    fd_ = workFileCreateIn(folder_, workName_, work_, 0644);
    created_ = fd_ >= 0;
    if (fd_ < 0) {
        error_ = ErrorText(target_, errno_ = errno);
        failed_ = target_;
        return;
    }
    // held while it is written: a start that clears what killed runs left
    // passes over a work file another running copy is writing
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // the rewritten file keeps what the user gave the old one
    if (at.kind == FileKind::Regular)
        KeepWhatUserGave(fd_, at);
}

namespace {
std::atomic<MadeFileHook> g_madeFileHook{nullptr};
std::atomic<MadeFileStep> g_madeFileStep{nullptr};
std::atomic<WorkGoneHook> g_workGoneHook{nullptr};
std::atomic<RemovedFileHook> g_removedFileHook{nullptr};
std::atomic<KeepHook> g_keepHook{nullptr};
std::atomic<LeftoverHook> g_leftoverHook{nullptr};
std::atomic<NamelessFileHook> g_namelessHook{nullptr};
// a refusal of nameless files a test puts in the file system's place (0: the system answers)
std::atomic<int> g_namelessRefused{0};

// What lies at `name` in the folder open at `folder`, the name itself (no
// link followed): the one place this file asks a name, for the file it made
// or removes there.
[[gnu::noinline]] bool workFileAsk(int folder, const std::string& name, struct stat* st)
{
    return ::fstatat(folder, name.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Which file each name the program made holds: what it renames or removes
// there must still be that file, whatever was put at the name since.
struct WorkFileMade {
    dev_t dev = 0;
    ino_t ino = 0;
};
std::mutex g_madeMutex;
std::map<std::string, WorkFileMade> g_made;

void workFileRemember(const std::string& path, int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return;
    std::lock_guard<std::mutex> lock(g_madeMutex);
    g_made[path] = {st.st_dev, st.st_ino};
}

std::optional<WorkFileMade> workFileRemembered(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_madeMutex);
    const auto it = g_made.find(path);
    if (it == g_made.end())
        return std::nullopt;
    return it->second;
}

void workFileForget(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_madeMutex);
    g_made.erase(path);
}

// the hidden work names beside a target a user's file keeps from its own
constexpr std::string_view kWorkHidden = ".TIRVO-";
constexpr int kWorkHiddenNames = 64;

// Whether a work file may be made at `path`: nothing lies there, or a file
// the program left (as CreateFresh takes it: a plain file of one link).
bool WorkNameFree(const std::string& path)
{
    const FileAt at = WhatLiesAt(path);
    if (!at.Taken())
        return at.error == ENOENT;
    if (!at.RegularAtName())
        return false;
    std::string name;
    const int folder = OpenFolderOf(path, &name);
    struct stat st;
    const bool one = folder >= 0 && workFileAsk(folder, name, &st) && S_ISREG(st.st_mode) && st.st_nlink == 1;
    if (folder >= 0)
        ::close(folder);
    return one && LeftByProgram(path);
}
} // namespace

std::vector<std::string> WorkFile::NamesFor(const std::string& target)
{
    const std::string real = LinkTarget(target);
    std::vector<std::string> names = {real + std::string(kEnding)};
    const size_t slash = real.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : real.substr(0, slash + 1);
    const std::string name = real.substr(slash == std::string::npos ? 0 : slash + 1);
    for (int n = 1; n <= kWorkHiddenNames; ++n)
        names.push_back(folder + std::string(kWorkHidden) + std::to_string(n) + "." + name + std::string(kEnding));
    return names;
}

std::string WorkFile::PathFor(const std::string& target)
{
    if (target.empty())
        return std::string(kEnding);
    const std::vector<std::string> names = NamesFor(target);
    for (const std::string& n : names)
        if (WorkNameFree(n))
            return n;
    // every name taken by the user's files: the first, which creating refuses
    return names.front();
}

std::string WorkTargetOf(const std::string& path)
{
    const std::string_view ending = WorkFile::kEnding;
    if (path.size() <= ending.size() || !path.ends_with(ending) || path[path.size() - ending.size() - 1] == '/')
        return {};
    const std::string target = path.substr(0, path.size() - ending.size());
    const size_t at = target.rfind('/') + 1;   // 0 without a folder
    if (target.compare(at, kWorkHidden.size(), kWorkHidden) != 0)
        return target;
    // ".TIRVO-<n>.<name>": the hidden form
    size_t digits = at + kWorkHidden.size();
    size_t end = digits;
    while (end < target.size() && target[end] >= '0' && target[end] <= '9')
        ++end;
    if (end == digits || end + 1 >= target.size() || target[end] != '.')
        return target;
    return target.substr(0, at) + target.substr(end + 1);
}

std::string LinkTarget(const std::string& path)
{
    return WhatLiesAt(path).path;
}

void SetLeftoverHook(LeftoverHook hook)
{
    g_leftoverHook.store(hook);
}

bool LeftByProgram(const std::string& path)
{
    const LeftoverHook hook = g_leftoverHook.load();
    if (!hook)
        return true;
    const int saved = errno;
    const bool left = hook(path);
    errno = saved;
    return left;
}

void SetKeepHook(KeepHook hook)
{
    g_keepHook.store(hook);
}

bool KeptForUser(const std::string& path)
{
    const KeepHook keep = g_keepHook.load();
    return keep && keep(path);
}

namespace {
std::atomic<bool> g_writesHeld{false};
}

void HoldWritesUntilNoted()
{
    if (!g_madeFileHook.load())
        g_writesHeld.store(true);
}

bool WritesAllowed()
{
    if (!g_writesHeld.load())
        return true;
    errno = EBUSY;
    return false;
}

void SetMadeFileHook(MadeFileHook hook)
{
    g_madeFileHook.store(hook);
    if (hook)
        g_writesHeld.store(false);
}

void NoteMadeFile(const std::string& path, bool complete)
{
    const int saved = errno;
    // a finished file at the name: no longer the one made there to be filled
    if (complete)
        workFileForget(path);
    // the test driver's hold comes the moment the name is there, before
    // anything else hears of it: a kill there is one right after the file
    // appeared
    if (const MadeFileStep step = g_madeFileStep.load(); step && !complete)
        step(path);
    if (const MadeFileHook hook = g_madeFileHook.load())
        hook(path, complete);
    errno = saved;
}

void SetNamelessFileHook(NamelessFileHook hook)
{
    g_namelessHook.store(hook);
}

void NoteNamelessFile(const std::string& path, dev_t device, ino_t inode)
{
    if (const NamelessFileHook hook = g_namelessHook.load()) {
        const int saved = errno;
        hook(path, device, inode);
        errno = saved;
    }
}

void RefuseNamelessFiles(int err)
{
    g_namelessRefused.store(err);
}

void SetMadeFileStep(MadeFileStep step)
{
    g_madeFileStep.store(step);
}

void SetRemovedFileHook(RemovedFileHook hook)
{
    g_removedFileHook.store(hook);
}

void NoteRemovedFile(const std::string& path)
{
    if (const RemovedFileHook hook = g_removedFileHook.load()) {
        const int saved = errno;
        hook(path);
        errno = saved;
    }
}

void SetWorkGoneHook(WorkGoneHook hook)
{
    g_workGoneHook.store(hook);
}

void NoteWorkGone(const std::string& workPath)
{
    workFileForget(workPath);
    if (const WorkGoneHook hook = g_workGoneHook.load()) {
        const int saved = errno;
        hook(workPath);
        errno = saved;
    }
}

int OpenFolderOf(const std::string& path, std::string* name)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    *name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name->empty()) {
        errno = EISDIR;
        return -1;
    }
    return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

namespace {

// The same file at `name` in `folder` as `seen` was.
bool workFileSame(int folder, const std::string& name, const struct stat& seen)
{
    struct stat now;
    return workFileAsk(folder, name, &now) && now.st_dev == seen.st_dev &&
           now.st_ino == seen.st_ino;
}

// CreateFresh inside the folder open at `folder`; `path` names the file to
// the note and the hooks.
[[gnu::noinline]] int workFileCreateIn(int folder, const std::string& name, const std::string& path, int mode)
{
    if (!WritesAllowed())
        return -1;
    if (KeptForUser(path)) {
        errno = EEXIST;
        return -1;
    }
    struct stat seen;
    if (workFileAsk(folder, name, &seen)) {
        // anything but a file the program left is the user's or a stranger's:
        // the program makes plain files of one link, never a link or folder
        if (!S_ISREG(seen.st_mode) || seen.st_nlink != 1 || !LeftByProgram(path)) {
            errno = EEXIST;
            return -1;
        }
        // only what was asked about goes: a file put there meanwhile stays,
        // and the exclusive creation below refuses its name
        if (workFileSame(folder, name, seen))
            ::unlinkat(folder, name.c_str(), 0);
    }
    // Made without a name first and told by its identity, so that the note
    // knows it before anything shows at the name: a kill at any point leaves
    // nothing or a file the next start proves its own. The name is given
    // exclusively; what was put there meanwhile refuses it.
    const int refused = g_namelessRefused.load();
    int fd = refused == 0 ? ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode) : -1;
    if (fd >= 0) {
        struct stat made;
        const bool told = ::fstat(fd, &made) == 0;
        if (told)
            NoteNamelessFile(path, made.st_dev, made.st_ino);
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (told && ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            workFileRemember(path, fd);
            NoteMadeFile(path, false);
            return fd;
        }
        const int err = errno;
        ::close(fd);
        if (told)
            NoteWorkGone(path);
        errno = err;
        // something took the name meanwhile: it stays
        if (told && err == EEXIST)
            return -1;
        fd = -1;
    }
    // a file system without nameless files (or no /proc to name one by):
    // made at its name exclusively, and told as soon as it is there
    fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    workFileRemember(path, fd);
    NoteMadeFile(path, false);
    return fd;
}

struct WorkFileFolder {
    int fd = -1;
    ~WorkFileFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

int CreateFresh(const std::string& path, int mode)
{
    if (!WritesAllowed())
        return -1;
    std::string name;
    const WorkFileFolder folder{OpenFolderOf(path, &name)};
    if (folder.fd < 0)
        return -1;
    return workFileCreateIn(folder.fd, name, path, mode);
}

bool DiscardWorkFile(const std::string& workPath)
{
    if (!WritesAllowed())
        return false;
    if (WorkTargetOf(workPath).empty())
        return false;
    std::string name;
    const WorkFileFolder folder{OpenFolderOf(workPath, &name)};
    struct stat seen;
    bool gone;
    if (folder.fd < 0 || !workFileAsk(folder.fd, name, &seen))
        gone = errno == ENOENT;
    // one the program left, and still that file
    else if (!LeftByProgram(workPath) || !workFileSame(folder.fd, name, seen))
        return false;
    else
        gone = ::unlinkat(folder.fd, name.c_str(), 0) == 0 || errno == ENOENT;
    if (gone)
        NoteWorkGone(workPath);
    return gone;
}

int CreateNew(const std::string& path, int mode)
{
    if (!WritesAllowed())
        return -1;
    // made exclusively: a regular file of its own, whatever lay at the name
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

WorkFile::~WorkFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    // the work file where it was made, not one at its name in a folder put there since
    if (created_ && !committed_) {
        if (const std::optional<WorkFileMade> made = workFileRemembered(work_)) {
            struct stat now;
            if (workFileAsk(folder_, workName_, &now) && now.st_dev == made->dev &&
                now.st_ino == made->ino && ::unlinkat(folder_, workName_.c_str(), 0) == 0)
                NoteWorkGone(work_);
        }
        workFileForget(work_);
    }
    if (folder_ >= 0)
        ::close(folder_);
}

bool WorkFile::fail()
{
    if (error_.empty()) {
        error_ = ErrorText(target_, errno_ = errno);
        failed_ = target_;
    }
    return false;
}

void WorkFile::LimitMode(unsigned mode)
{
    struct stat st;
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && (st.st_mode & 07777 & ~mode) != 0)
        ::fchmod(fd_, st.st_mode & 07777 & mode);
}

bool WorkFile::Write(const void* data, size_t size)
{
    if (!Ok())
        return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t w = ::write(fd_, p, size);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        p += w;
        size -= static_cast<size_t>(w);
        wrote(static_cast<size_t>(w));
    }
    return true;
}

void WorkFile::wrote(size_t size)
{
    written_ += size;
    // A large file goes to the disk while it is still being made, so the
    // flush at the end waits for the last piece only (a hint: where it is
    // missing the flush does all the writing).
    constexpr size_t kStueck = size_t{16} << 20;
    if (!scratch_ && written_ - started_ >= kStueck) {
        ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                          SYNC_FILE_RANGE_WRITE);
        started_ = written_;
    }
}

int64_t WorkFile::CopyFrom(int in, const std::string& sourceName, int64_t offset, int64_t length)
{
    if (!Ok())
        return -1;
    auto failed = [&](bool writing) {
        if (writing)
            fail();
        else if (error_.empty()) {
            error_ = ErrorText(sourceName, errno_ = errno);
            failed_ = sourceName;
        }
        return int64_t{-1};
    };
    off_t from = static_cast<off_t>(offset);
    int64_t done = 0;
    bool kernel = true;
    std::vector<char> buf;
    while (done < length) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(length - done, int64_t{1} << 30));
        ssize_t got;
        if (kernel) {
            got = ::copy_file_range(in, &from, fd_, nullptr, want, 0);
            if (got < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                // another file system or an old kernel: through a buffer
                kernel = false;
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            // the call does not say which side failed: these are the writing's
            if (got < 0)
                return failed(errno == ENOSPC || errno == EDQUOT || errno == EFBIG);
            wrote(static_cast<size_t>(got));
        } else {
            buf.resize(std::min<size_t>(want, size_t{1} << 20));
            got = ::pread(in, buf.data(), std::min(want, buf.size()), from);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return failed(false);
            if (got > 0 && !Write(buf.data(), static_cast<size_t>(got)))
                return -1;
            from += got;
        }
        if (got == 0)
            break;  // the source ended
        done += got;
    }
    return done;
}

bool WorkFile::Flush()
{
    if (flushed_)
        return true;
    if (!Ok())
        return false;
    if (!scratch_ && ::fsync(fd_) != 0)
        return fail();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail();
    flushed_ = true;
    return true;
}

bool WorkFile::Commit()
{
    if (!Flush())
        return false;
    if (committed_ || !error_.empty())
        return committed_;
    // only the file made: one put at the work name since is not the target's
    const std::optional<WorkFileMade> made = workFileRemembered(work_);
    struct stat now;
    if (!made || !workFileAsk(folder_, workName_, &now) || now.st_dev != made->dev ||
        now.st_ino != made->ino) {
        failed_ = work_;
        error_ = ErrorText(work_, errno_ = kNotMade);
        return false;
    }
    // what lies at the target asked of the folder the work file lies in, now
    const Placed placed = PlaceInFolder(folder_, workName_, folder_, targetName_);
    if (placed.err != 0) {
        failed_ = placed.linkedTo.empty() ? target_ : placed.linkedTo;
        error_ = ErrorText(failed_, errno_ = placed.err, placed.kind);
        return false;
    }
    committed_ = true;
    workFileForget(work_);
    NoteWorkGone(work_);
    NoteMadeFile(placed.linkedTo.empty() ? target_ : placed.linkedTo, true);
    return true;
}

[[gnu::noinline]] Placed PlaceInFolder(int fromDir, const std::string& fromName, int toDir, const std::string& toName)
{
    Placed placed;
    // the folder's descriptor as a name the one answer to "what lies there" takes
    const std::string here = "/proc/self/fd/" + std::to_string(toDir) + "/" + toName;
    const FileAt at = WhatLiesAt(here);
    placed.kind = at.kind;
    // (another user's link was not followed: named as the target itself)
    if (at.linked && at.path != here)
        placed.linkedTo = at.path;
    if ((placed.err = KindRefusal(at.kind)) != 0)
        return placed;
    if (!at.linked) {
        if (::renameat(fromDir, fromName.c_str(), toDir, toName.c_str()) != 0)
            placed.err = errno;
        return placed;
    }
    // a link put there: it stays, and the file it leads to takes the bytes
    std::string name;
    const WorkFileFolder folder{OpenFolderOf(at.path, &name)};
    if (folder.fd < 0 || ::renameat(fromDir, fromName.c_str(), folder.fd, name.c_str()) != 0)
        placed.err = errno;
    return placed;
}

[[gnu::noinline]] void KeepWhatUserGave(int fd, const FileAt& old)
{
    // the owner only where the system allows it; the group where the user is in it
    if (::fchown(fd, old.owner, old.group) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.group);
    // after the owner: a change of owner takes the set-id bits away
    ::fchmod(fd, old.mode & 07777);
}

std::string FreeWorkName(const std::string& wanted)
{
    if (WorkNameFree(wanted))
        return wanted;
    const size_t slash = wanted.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : wanted.substr(0, slash + 1);
    const std::string name = wanted.substr(slash == std::string::npos ? 0 : slash + 1);
    for (int n = 1; n <= kWorkHiddenNames; ++n)
        if (const std::string other = folder + std::string(kWorkHidden) + std::to_string(n) + "." + name; WorkNameFree(other))
            return other;
    return wanted;
}

[[gnu::noinline]] Placed PlaceMadeFile(const std::string& made, const std::string& target)
{
    Placed placed;
    std::string name;
    const WorkFileFolder folder{OpenFolderOf(made, &name)};
    if (folder.fd < 0) {
        placed.err = errno;
        return placed;
    }
    const std::optional<WorkFileMade> known = workFileRemembered(made);
    // opened without following a link: the file itself, asked by its identity
    const int fd = ::openat(folder.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    const bool same = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      (known ? st.st_dev == known->dev && st.st_ino == known->ino : LeftByProgram(made));
    if (!same) {
        if (fd >= 0)
            ::close(fd);
        placed.err = kNotMade;
        return placed;
    }
    // the new file keeps what the user gave the one it replaces
    const FileAt old = WhatLiesAt(target);
    if (old.kind == FileKind::Regular)
        KeepWhatUserGave(fd, old);
    ::close(fd);
    std::string targetName;
    const WorkFileFolder targetFolder{OpenFolderOf(target, &targetName)};
    if (targetFolder.fd < 0) {
        placed.err = errno;
        return placed;
    }
    struct stat now;
    if (!workFileAsk(folder.fd, name, &now) || now.st_dev != st.st_dev ||
        now.st_ino != st.st_ino) {
        placed.err = kNotMade;
        return placed;
    }
    placed = PlaceInFolder(folder.fd, name, targetFolder.fd, targetName);
    if (placed.err == 0) {
        workFileForget(made);
        NoteWorkGone(made);
    }
    return placed;
}

[[gnu::noinline]] bool DiscardMadeFile(const std::string& made)
{
    if (!WritesAllowed())
        return false;
    const std::optional<WorkFileMade> known = workFileRemembered(made);
    if (!known)
        return DiscardWorkFile(made);
    std::string name;
    const WorkFileFolder folder{OpenFolderOf(made, &name)};
    struct stat now;
    if (folder.fd < 0 || !workFileAsk(folder.fd, name, &now)) {
        workFileForget(made);
        return errno == ENOENT;
    }
    // another file at the name since: not the program's to remove
    if (now.st_dev != known->dev || now.st_ino != known->ino)
        return false;
    if (::unlinkat(folder.fd, name.c_str(), 0) != 0 && errno != ENOENT)
        return false;
    workFileForget(made);
    NoteWorkGone(made);
    return true;
}

bool CommitAll(const std::vector<WorkFile*>& files, std::string* error)
{
    auto failed = [&](const WorkFile& f) {
        if (error)
            *error = f.Error();
        return false;
    };
    for (WorkFile* f : files) {
        if (!f->Ok() && !f->flushed_)
            return failed(*f);
        // only a hint: where it is missing, the flush below does the writing
        if (f->fd_ >= 0 && !f->scratch_)
            ::sync_file_range(f->fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    // Flushes waited for side by side: the disk then takes their cache
    // flushes together instead of one after another.
    const size_t threads = std::min<size_t>(files.size(), 16);
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back([&files, t, threads] {
            for (size_t i = t; i < files.size(); i += threads)
                files[i]->Flush();
        });
    for (size_t i = 0; i < files.size(); i += std::max<size_t>(threads, 1))
        files[i]->Flush();
    for (std::thread& h : helpers)
        h.join();
    for (WorkFile* f : files)
        if (!f->Flush())
            return failed(*f);
    for (WorkFile* f : files)
        if (!f->Commit())
            return failed(*f);
    return true;
}

bool MayRewrite(const std::string& path, std::string* why)
{
    auto no = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // the reason completes "Die Tippliste ... ist <reason>": German words
    // for what a user meets, the system's text for the rest
    auto systemGrund = [](int err) -> std::string {
        switch (err) {
        case EROFS:
            return "auf einem schreibgeschützten Datenträger";
        case EACCES:
        case EPERM:
            return "nicht beschreibbar (Zugriff verweigert)";
        case ENOENT:
            return "nicht vorhanden";
        default:
            return ErrorReason(err);
        }
    };
    const FileAt at = WhatLiesAt(path);
    if (at.error != 0)
        return no(systemGrund(at.error));
    if (!(at.mode & S_IWUSR))
        return no("schreibgeschützt");
    if (at.fixed)
        return no("unveränderlich");
    if (at.writeRefusal != 0)
        return no(systemGrund(at.writeRefusal));
    return true;
}

std::string RewriteRefusal(const std::string& path)
{
    // Only what a rename beside the file would pass over: the owner's write
    // bit off (root included) or no write permission for this user. An
    // immutable file or a read-only disk fails the write itself, with its
    // system error; a missing file is made by the write.
    const FileAt at = WhatLiesAt(path);
    if (at.kind != FileKind::Regular)
        return {};
    if (!(at.mode & S_IWUSR))
        return KeptWords("schreibgeschützt");
    if (at.writeRefusal == EACCES)
        return KeptWords("nicht beschreibbar (Zugriff verweigert)");
    return {};
}

bool MayRewriteOrRefuse(const std::string& path, std::string* error, int* err)
{
    std::string refusal = RewriteRefusal(path);
    if (refusal.empty())
        return true;
    if (error)
        *error = std::move(refusal);
    if (err)
        *err = 0;
    return false;
}

} // namespace platform
