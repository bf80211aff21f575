#include "platform/MoveFile.h"
#include "platform/ErrorText.h"

#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool MoveFileFailed(std::string* error, int* err, const std::string& why, int nr)
{
    if (error)
        *error = why;
    if (err)
        *err = nr;
    return false;
}

} // namespace

namespace {

// Each copy made from its source's open descriptor: a pipe put at the name
// is refused at once, never waited on; with `limitMode` the copy is no more
// open than its source.
bool copyInto(const std::vector<std::pair<std::string, std::string>>& fromTo, bool limitMode, std::string* error,
              int* err)
{
    std::vector<std::unique_ptr<WorkFile>> outs;
    for (const auto& [from, to] : fromTo) {
        const int in = OpenRegularFile(from, O_RDONLY, 0, kCopied);
        struct stat st;
        if (in < 0 || ::fstat(in, &st) != 0) {
            const int nr = errno;
            if (in >= 0)
                ::close(in);
            return MoveFileFailed(error, err, ErrorText(from, nr), nr);
        }
        auto& out = *outs.emplace_back(std::make_unique<WorkFile>(to));
        if (limitMode)
            out.LimitMode(st.st_mode);
        const int64_t copied = out.CopyFrom(in, from, 0, static_cast<int64_t>(st.st_size));
        ::close(in);
        if (!out.Ok())
            return MoveFileFailed(error, err, out.Error(), out.ErrorNumber());
        if (copied != static_cast<int64_t>(st.st_size))
            return MoveFileFailed(error, err, ErrorText(from, EIO), EIO);
    }
    std::vector<WorkFile*> batch;
    for (auto& out : outs)
        batch.push_back(out.get());
    std::string why;
    if (!CommitAll(batch, &why)) {
        int nr = 0;
        for (WorkFile* f : batch)
            if (f->ErrorNumber() != 0) {
                nr = f->ErrorNumber();
                break;
            }
        return MoveFileFailed(error, err, why, nr);
    }
    return true;
}

} // namespace

bool CopyIntoPlace(const std::vector<std::pair<std::string, std::string>>& fromTo, std::string* error, int* err)
{
    return copyInto(fromTo, false, error, err);
}

bool CopyFileAtomic(const std::string& from, const std::string& to, std::string* error)
{
    return CopyFilesAtomic({{from, to}}, error);
}

bool CopyFilesAtomic(const std::vector<std::pair<std::string, std::string>>& fromTo, std::string* error, int* err)
{
    return copyInto(fromTo, true, error, err);
}

namespace {

bool MoveFileVia(const std::string& from, const std::string& toGiven, bool replace, std::string* error, int* err)
{
    if (!WritesAllowed())
        return MoveFileFailed(error, err, ErrorText(from, EBUSY), EBUSY);
    // a link at a name replaced stays: the file it names is replaced
    const FileAt at = replace ? WhatLiesAt(toGiven) : FileAt{toGiven, FileKind::Nothing};
    const std::string& to = at.path;
    // a pipe, device or folder there stays what it is
    if (const int special = KindRefusal(at.kind))
        return MoveFileFailed(error, err, ErrorText(to, special), special);
    int nr = 0;
    if (replace) {
        // what lies there asked of its folder at the rename: a pipe or link
        // put there since is not renamed over
        std::string name;
        const int folder = OpenFolderOf(to, &name);
        if (folder < 0) {
            const int why = errno;
            return MoveFileFailed(error, err, ErrorText(from, why), why);
        }
        const Placed placed = PlaceInFolder(AT_FDCWD, from, folder, name);
        ::close(folder);
        if (placed.err == 0)
            return true;
        if (KindRefusal(placed.kind) != 0) {
            const std::string& there = placed.linkedTo.empty() ? to : placed.linkedTo;
            return MoveFileFailed(error, err, ErrorText(there, placed.err, placed.kind), placed.err);
        }
        nr = placed.err;
    } else if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    } else {
        nr = errno;
    }
    if (!replace && (nr == EINVAL || nr == ENOSYS)) {
        // a file system without the no-replace rename: look first
        if (WhatLiesAt(to).Taken())
            return MoveFileFailed(error, err, ErrorText(to, EEXIST), EEXIST);
        if (::rename(from.c_str(), to.c_str()) == 0)
            return true;
        nr = errno;
    }
    if (nr != EXDEV)
        return MoveFileFailed(error, err, ErrorText(from, nr), nr);
    // another file system: the bytes go over, the name is taken only when
    // they are all there
    if (!replace && WhatLiesAt(to).Taken())
        return MoveFileFailed(error, err, ErrorText(to, EEXIST), EEXIST);
    if (!CopyIntoPlace({{from, to}}, error, err))
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

bool MoveMadeFile(const std::string& from, const std::string& to, std::string* error, int* err)
{
    return MoveFileVia(from, to, true, error, err);
}

bool MoveMadeFileNew(const std::string& from, const std::string& to, std::string* error, int* err)
{
    return MoveFileVia(from, to, false, error, err);
}

} // namespace platform
