#pragma once
// A text file seen as its lines without holding it in memory: the start of
// every line is indexed in one read of the file, and a line is read back from
// the file when asked for (through a block cache, so walking all lines in
// order reads each block once).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class LineIndex {
public:
    LineIndex() = default;
    ~LineIndex();
    LineIndex(const LineIndex&) = delete;
    LineIndex& operator=(const LineIndex&) = delete;
    LineIndex(LineIndex&& other) noexcept { swap(other); }
    LineIndex& operator=(LineIndex&& other) noexcept
    {
        if (this != &other) {
            Close();
            swap(other);
        }
        return *this;
    }

    // Indexes the file; false with a reason when it cannot be read (or is
    // 4 GiB or larger).
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // The elements of the text split at its line ends: the text after the
    // last line end is an element too (empty when the file ends in one), so
    // an empty file has one empty element.
    size_t Count() const { return IsOpen() ? count_ : 0; }
    // Element i without its CR LF (or LF); valid until the next call. Empty
    // when it cannot be read.
    std::string_view Line(size_t i) const;
    uint64_t Bytes() const { return size_; }
    // The longest element in bytes.
    size_t LongestLine() const { return longest_; }

private:
    void swap(LineIndex& o) noexcept
    {
        std::swap(fd_, o.fd_);
        std::swap(size_, o.size_);
        starts_.swap(o.starts_);
        std::swap(count_, o.count_);
        std::swap(longest_, o.longest_);
        cache_.swap(o.cache_);
        std::swap(cacheStart_, o.cacheStart_);
    }
    int fd_ = -1;
    uint64_t size_ = 0;
    std::unique_ptr<uint32_t[]> starts_;   // files up to 4 GiB
    size_t count_ = 0;
    size_t longest_ = 0;
    mutable std::string cache_;
    mutable uint64_t cacheStart_ = 0;
};

} // namespace platform
