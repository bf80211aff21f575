/*
 * Hands a list's rows to a callback in blocks straight from a memory mapping, with ordinary
 * reading as the fallback. MapBlocks returns false only before its first call of fn, so ScanBlocks
 * can start over with ReadBlocks without a block arriving twice.
 */
#include "core/TipListBlocks.h"
#include "core/TipListStream.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TipListStream {

bool MapBlocks(const std::string& path, const std::function<bool(const TippSatz*, int64_t, int64_t)>& fn)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The division drops an incomplete row at the end. mmap refuses a length of zero, so a list
    // without a whole row ends here as a success.
    const int64_t rows = static_cast<int64_t>(st.st_size) / static_cast<int64_t>(sizeof(TippSatz));
    if (rows == 0) {
        ::close(fd);
        return true;
    }
    const size_t len = static_cast<size_t>(rows) * sizeof(TippSatz);
    void* map = ::mmap(nullptr, len, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return false;
    ::madvise(map, len, MADV_SEQUENTIAL);
    const auto* alle = static_cast<const TippSatz*>(map);
    // The loop counts from 0, but fn gets row numbers counted from 1.
    for (int64_t first = 0; first < rows; first += kBlockRows)
        if (!fn(alle + first, std::min<int64_t>(kBlockRows, rows - first), first + 1))
            break;
    ::munmap(map, len);
    return true;
}

bool ScanBlocks(const std::string& path, const std::function<bool(const TippSatz*, int64_t, int64_t)>& fn,
                std::string* error)
{
    return MapBlocks(path, fn) || ReadBlocks(path, fn, error);
}

} // namespace TipListStream
