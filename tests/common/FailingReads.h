#pragma once
// Reads of a tip list that fail part-way: installed with
// TipListStream::SetPreadForTests, every read from byte `At` on fails with
// EIO (FailReadsFrom) or finds the file's end (EndReadsAt).
#include "core/TipListStream.h"

#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

namespace testenv {

// where the second block of a whole-list pass begins
inline constexpr off_t kSecondBlockAt = off_t{TipListStream::kBlockRows} * 24;

template <off_t At>
ssize_t FailReadsFrom(int fd, void* buf, size_t n, off_t at)
{
    if (at >= At) {
        errno = EIO;
        return -1;
    }
    return ::pread(fd, buf, n, at);
}

template <off_t At>
ssize_t EndReadsAt(int fd, void* buf, size_t n, off_t at)
{
    return at >= At ? 0 : ::pread(fd, buf, n, at);
}

} // namespace testenv
