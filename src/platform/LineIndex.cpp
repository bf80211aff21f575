#include "platform/LineIndex.h"
#include "platform/ErrorText.h"

#include "platform/OpenToRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {
// small enough that a block is still in the cache when it is scanned
constexpr size_t kBlock = size_t{256} << 10;

// Stores the line starts of one 64-byte mask of line ends; returns how many.
inline size_t storeStarts(uint64_t m, uint32_t base, uint32_t* out)
{
    constexpr uint64_t kHigh = uint64_t{1} << 63;
    const uint64_t second = m & (m - 1);
    if ((second & (second - 1)) == 0) {
        // up to two ends (lines of 32 bytes and more) without a branch
        out[0] = base + static_cast<uint32_t>(__builtin_ctzll(m | kHigh));
        out[1] = base + static_cast<uint32_t>(__builtin_ctzll(second | kHigh));
        return static_cast<size_t>(m != 0) + static_cast<size_t>(second != 0);
    }
    size_t count = 0;
    for (; m; m &= m - 1)
        out[count++] = base + static_cast<uint32_t>(__builtin_ctzll(m));
    return count;
}

size_t tailStarts(const char* b, size_t i, size_t n, uint32_t start, uint32_t* out)
{
    size_t count = 0;
    for (; i < n; ++i)
        if (b[i] == '\n')
            out[count++] = start + static_cast<uint32_t>(i) + 1;
    return count;
}

#if defined(__SSE2__)
size_t lineStartsSse2(const char* b, size_t n, uint32_t start, uint32_t* out)
{
    size_t count = 0;
    size_t i = 0;
    const __m128i nl = _mm_set1_epi8('\n');
    auto mask = [&nl](const char* p) {
        return static_cast<uint64_t>(static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), nl))));
    };
    for (; i + 64 <= n; i += 64) {
        const char* p = b + i;
        const uint64_t m = mask(p) | (mask(p + 16) << 16) | (mask(p + 32) << 32) | (mask(p + 48) << 48);
        count += storeStarts(m, start + static_cast<uint32_t>(i) + 1, out + count);
    }
    return count + tailStarts(b, i, n, start, out + count);
}
#endif

// Writes start + i + 1 for the offset i of every '\n' in [b, b + n) to out,
// which has room for n + 64 more entries; returns how many it wrote. The
// line ends are found 64 bytes at a time as a bit mask.
size_t lineStarts(const char* b, size_t n, uint32_t start, uint32_t* out)
{
#if defined(__SSE2__)
    return lineStartsSse2(b, n, start, out);
#else
    return tailStarts(b, 0, n, start, out);
#endif
}
} // namespace

LineIndex::~LineIndex()
{
    Close();
}

void LineIndex::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
    starts_.reset();
    count_ = 0;
    longest_ = 0;
    cache_.clear();
    cacheStart_ = 0;
}

bool LineIndex::Open(const std::string& path, std::string* error)
{
    Close();
    auto fail = [&](int fd) {
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = ErrorText(path, e);
        return false;
    };
    const int fd = OpenToRead(path, kIndexedText);
    if (fd < 0)
        return fail(-1);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // about 80 bytes a line in the listings this serves; left uninitialised,
    // every entry up to the count is written
    size_t capacity = static_cast<size_t>(st.st_size / 64) + kBlock + 65;
    std::unique_ptr<uint32_t[]> starts(new uint32_t[capacity]);
    starts[0] = 0;
    size_t count = 1;
    std::string buf(kBlock, '\0');
    uint32_t at = 0, longest = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(fd);
        if (n == 0)
            break;
        // a file that grew while read beyond what an index can hold
        if (n >= static_cast<ssize_t>(UINT32_MAX - at)) {
            errno = EFBIG;
            return fail(fd);
        }
        if (capacity < count + static_cast<size_t>(n) + 65) {
            capacity = 2 * (count + static_cast<size_t>(n) + 65);
            std::unique_ptr<uint32_t[]> more(new uint32_t[capacity]);
            std::copy(starts.get(), starts.get() + count, more.get());
            starts = std::move(more);
        }
        const size_t before = count;
        count += lineStarts(buf.data(), static_cast<size_t>(n), at, starts.get() + count);
        // the lengths while the new starts are still in the cache
        for (size_t k = before; k < count; ++k)
            longest = std::max(longest, starts[k] - starts[k - 1] - 1);
        at += static_cast<uint32_t>(n);
    }
    longest = std::max(longest, at - starts[count - 1]);
    fd_ = fd;
    size_ = at;
    starts_ = std::move(starts);
    count_ = count;
    longest_ = longest;
    return true;
}

std::string_view LineIndex::Line(size_t i) const
{
    if (i >= Count())
        return {};
    const uint64_t b = starts_[i];
    const bool ended = i + 1 < count_;
    const uint64_t e = ended ? starts_[i + 1] - 1 : size_;
    const uint64_t len = e - b;
    if (b < cacheStart_ || e > cacheStart_ + cache_.size()) {
        const uint64_t want = std::min<uint64_t>(std::max<uint64_t>(kBlock * 4, len), size_ - b);
        cache_.resize(static_cast<size_t>(want));
        size_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(fd_, cache_.data() + got, static_cast<size_t>(want - got),
                                      static_cast<off_t>(b + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        cache_.resize(got);
        cacheStart_ = b;
        if (got < len)
            return {};
    }
    std::string_view line(cache_.data() + (b - cacheStart_), static_cast<size_t>(len));
    if (ended && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace platform
