#include "platform/LineIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

LineIndex::~LineIndex()
{
    Close();
}

void LineIndex::Close()
{
    if (data_)
        ::munmap(const_cast<char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    starts_.clear();
    longest_ = 0;
    open_ = false;
}

bool LineIndex::Open(const std::string& path, std::string* error)
{
    Close();
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + " " + path + ": " + std::strerror(errno);
        return false;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail("open");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            errno = EISDIR;
        ::close(fd);
        return fail("stat");
    }
    size_ = static_cast<uint64_t>(st.st_size);
    if (size_ > 0) {
        void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p == MAP_FAILED) {
            size_ = 0;
            ::close(fd);
            return fail("mmap");
        }
        ::madvise(p, size_, MADV_SEQUENTIAL);
        data_ = static_cast<const char*>(p);
    }
    ::close(fd);
    // about 80 bytes a line in the listings this serves
    starts_.reserve(static_cast<size_t>(size_ / 64) + 1);
    starts_.push_back(0);
    const char* p = data_;
    const char* end = data_ + size_;
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!nl)
            break;
        longest_ = std::max(longest_, static_cast<size_t>(nl - p));
        p = nl + 1;
        starts_.push_back(static_cast<uint64_t>(p - data_));
    }
    longest_ = std::max(longest_, static_cast<size_t>(end - p));
    open_ = true;
    return true;
}

std::string_view LineIndex::Line(size_t i) const
{
    if (i >= Count())
        return {};
    const uint64_t b = starts_[i];
    uint64_t e = i + 1 < starts_.size() ? starts_[i + 1] - 1 : size_;
    if (e > b && data_[e - 1] == '\r' && i + 1 < starts_.size())
        --e;
    return {data_ + b, static_cast<size_t>(e - b)};
}

} // namespace platform
