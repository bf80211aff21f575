#include "platform/filetimes.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform::filetimes {

bool Get(const std::string& path, Times& out)
{
    if (path.empty())
        return false;
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    if (!S_ISREG(sx.stx_mode))
        return false;
    Times t;
    t.hasBirth = (sx.stx_mask & STATX_BTIME) != 0;
    t.birth = t.hasBirth ? static_cast<int64_t>(sx.stx_btime.tv_sec) : 0;
    t.access = static_cast<int64_t>(sx.stx_atime.tv_sec);
    t.write = static_cast<int64_t>(sx.stx_mtime.tv_sec);
    out = t;
    return true;
}

bool Set(const std::string& path, int64_t access, int64_t write)
{
    if (path.empty())
        return false;
    struct timespec ts[2] {};
    ts[0].tv_sec = static_cast<time_t>(access);
    ts[1].tv_sec = static_cast<time_t>(write);
    return ::utimensat(AT_FDCWD, path.c_str(), ts, 0) == 0;
}

} // namespace platform::filetimes
