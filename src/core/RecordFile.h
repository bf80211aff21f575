#pragma once
// Random access to a file of fixed records, numbered from 1. The record count
// is the file length divided by the record size, rounded down; writing record
// count + 1 appends. Whole-list work should use ReadBlock/WriteBlock rather
// than one call per record.
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <type_traits>

template <typename T>
class RecordFile {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    RecordFile() = default;
    explicit RecordFile(const std::string& path, bool readOnly = false) { Open(path, readOnly); }
    ~RecordFile() { Close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& o) noexcept : f_(o.f_), path_(std::move(o.path_)) { o.f_ = nullptr; }

    // Opening a path that does not exist creates an empty file (not when
    // read-only).
    bool Open(const std::string& path, bool readOnly = false)
    {
        Close();
        path_ = path;
        f_ = std::fopen(path.c_str(), readOnly ? "rb" : "r+b");
        if (!f_ && !readOnly)
            f_ = std::fopen(path.c_str(), "w+b");
        return f_ != nullptr;
    }
    void Close()
    {
        if (f_)
            std::fclose(f_);
        f_ = nullptr;
    }
    bool IsOpen() const { return f_ != nullptr; }
    const std::string& Path() const { return path_; }

    static constexpr int64_t RecordSize() { return static_cast<int64_t>(sizeof(T)); }

    int64_t Count() const
    {
        if (!f_)
            return 0;
        std::fflush(f_);
        struct stat st;
        if (::fstat(fileno(f_), &st) != 0)
            return 0;
        return static_cast<int64_t>(st.st_size) / RecordSize();
    }

    static int64_t CountOf(const std::string& path)
    {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0)
            return 0;
        return static_cast<int64_t>(st.st_size) / RecordSize();
    }

    // Record n (1-based) into `rec`; false past the end.
    bool Read(int64_t n, T& rec)
    {
        return ReadBlock(n, &rec, 1) == 1;
    }
    bool Write(int64_t n, const T& rec) { return WriteBlock(n, &rec, 1) == 1; }
    bool Append(const T& rec) { return Write(Count() + 1, rec); }

    // Up to `count` records from record `first` on; returns how many were read.
    int64_t ReadBlock(int64_t first, T* out, int64_t count)
    {
        if (!f_ || first < 1 || count <= 0)
            return 0;
        if (std::fseek(f_, static_cast<long>((first - 1) * RecordSize()), SEEK_SET) != 0)
            return 0;
        return static_cast<int64_t>(std::fread(out, sizeof(T), static_cast<size_t>(count), f_));
    }
    int64_t WriteBlock(int64_t first, const T* in, int64_t count)
    {
        if (!f_ || first < 1 || count <= 0)
            return 0;
        if (std::fseek(f_, static_cast<long>((first - 1) * RecordSize()), SEEK_SET) != 0)
            return 0;
        int64_t n = static_cast<int64_t>(std::fwrite(in, sizeof(T), static_cast<size_t>(count), f_));
        std::fflush(f_);
        return n;
    }
    bool Flush() { return f_ && std::fflush(f_) == 0; }

private:
    FILE* f_ = nullptr;
    std::string path_;
};
