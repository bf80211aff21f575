/*
 * Reads and sets a file's times in whole seconds; the fractions are dropped on reading and zero on
 * writing. Get answers for regular files only and fills out only on success.
 */
#include "platform/filetimes.h"
#include "platform/FileAt.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform::filetimes {

bool Get(const std::string& path, Times& out)
{
    if (path.empty())
        return false;
    const FileAt at = WhatLiesAt(path);
    if (at.kind != FileKind::Regular)
        return false;
    Times t;
    t.hasBirth = at.hasBirth;
    t.birth = t.hasBirth ? static_cast<int64_t>(at.born.tv_sec) : 0;
    t.access = static_cast<int64_t>(at.accessed.tv_sec);
    t.write = static_cast<int64_t>(at.modified.tv_sec);
    out = t;
    return true;
}

bool Set(const std::string& path, int64_t access, int64_t write)
{
    if (path.empty())
        return false;
    // utimensat fixes the order: access first, then write. Its flag 0 follows a symbolic link to
    // the target.
    struct timespec ts[2] {};
    ts[0].tv_sec = static_cast<time_t>(access);
    ts[1].tv_sec = static_cast<time_t>(write);
    return ::utimensat(AT_FDCWD, path.c_str(), ts, 0) == 0;
}

} // namespace platform::filetimes
