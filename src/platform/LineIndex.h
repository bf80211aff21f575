#pragma once
// A text file seen as its lines without reading it into memory: the file is
// mapped read-only and the start of every line is indexed once, so a view
// can show any line at once and a printout can walk them all.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // Maps and indexes the file; false with a reason when it cannot be read.
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return open_; }

    // The elements of the text split at its line ends: the text after the
    // last line end is an element too (empty when the file ends in one), so
    // an empty file has one empty element.
    size_t Count() const { return open_ ? starts_.size() : 0; }
    // Element i without its CR LF (or LF).
    std::string_view Line(size_t i) const;
    uint64_t Bytes() const { return size_; }
    // The longest element in bytes.
    size_t LongestLine() const { return longest_; }

private:
    void swap(LineIndex& o) noexcept
    {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        starts_.swap(o.starts_);
        std::swap(longest_, o.longest_);
        std::swap(open_, o.open_);
    }
    const char* data_ = nullptr;
    uint64_t size_ = 0;
    std::vector<uint64_t> starts_;
    size_t longest_ = 0;
    bool open_ = false;
};

} // namespace platform
