#pragma once
// Random access to a file of fixed records, numbered from 1. The record count
// is the file length divided by the record size, rounded down; writing record
// count + 1 appends. For single records: whole-list passes go through
// TipListStream, which reads in blocks with strict errors.
#include "core/FileErrorBox.h"
#include "platform/FileAt.h"
#include "core/Lesegrenzen.h"
#include "platform/OpenToRead.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

template <typename T>
class RecordFile {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // What a read found: the record(s), the end of the file, or a failure.
    enum class Status { Ok, End, Error };

    RecordFile() = default;
    explicit RecordFile(const std::string& path, bool readOnly = false) { Open(path, readOnly); }
    ~RecordFile() { Close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& o) noexcept : fd_(o.fd_), path_(std::move(o.path_)), error_(std::move(o.error_))
    {
        o.fd_ = -1;
    }

    // A missing file is created empty (not when read-only); an existing file
    // is opened as it is, never truncated.
    bool Open(const std::string& path, bool readOnly = false)
    {
        Close();
        path_ = path;
        error_.clear();
        // only a regular file no larger than the most records of its kind:
        // a pipe or a device at the name is refused at once
        fd_ = platform::OpenToRead(path, lesegrenzen::kSatzDatei<T>,
                                   readOnly ? O_RDONLY : O_RDWR | O_CREAT);
        if (fd_ < 0)
            return fail();
        return true;
    }
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool IsOpen() const { return fd_ >= 0; }
    // The open file itself (-1 when closed), for a copy of what was read.
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }
    // Why the last open, read or write failed ("" after success).
    const std::string& Error() const { return error_; }

    static constexpr int64_t RecordSize() { return static_cast<int64_t>(sizeof(T)); }

    // Records in the file (0 when its length cannot be read).
    int64_t Count() const
    {
        if (fd_ < 0)
            return 0;
        struct stat st;
        if (::fstat(fd_, &st) != 0)
            return 0;
        return static_cast<int64_t>(st.st_size) / RecordSize();
    }

    static int64_t CountOf(const std::string& path)
    {
        return static_cast<int64_t>(platform::WhatLiesAt(path).size) / RecordSize();
    }

    // Record n (1-based) into `rec`; false past the end and on a failure
    // (ReadRecord tells them apart).
    bool Read(int64_t n, T& rec) { return ReadRecord(n, rec) == Status::Ok; }
    Status ReadRecord(int64_t n, T& rec)
    {
        const int64_t got = ReadBlock(n, &rec, 1);
        return got == 1 ? Status::Ok : got == 0 ? Status::End : Status::Error;
    }
    bool Write(int64_t n, const T& rec) { return WriteBlock(n, &rec, 1) == 1; }
    bool Append(const T& rec) { return Write(Count() + 1, rec); }

    // Up to `count` whole records from record `first` on: how many were read
    // (fewer only at the end of the file), or -1 on a failure.
    int64_t ReadBlock(int64_t first, T* out, int64_t count)
    {
        error_.clear();
        if (fd_ < 0 || first < 1 || count <= 0)
            return 0;
        auto* p = reinterpret_cast<char*>(out);
        const size_t want = static_cast<size_t>(count * RecordSize());
        off_t at = static_cast<off_t>((first - 1) * RecordSize());
        size_t got = 0;
        while (got < want) {
            const ssize_t r = ::pread(fd_, p + got, want - got, at + static_cast<off_t>(got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0) {
                fail();
                return -1;
            }
            if (r == 0)
                break;   // the end of the file; a partial last record does not count
            got += static_cast<size_t>(r);
        }
        return static_cast<int64_t>(got) / RecordSize();
    }
    // Writes `count` records from record `first` on: how many were written
    // (all of them or, on a failure, -1).
    int64_t WriteBlock(int64_t first, const T* in, int64_t count)
    {
        error_.clear();
        if (fd_ < 0 || first < 1 || count <= 0)
            return 0;
        const auto* p = reinterpret_cast<const char*>(in);
        const size_t want = static_cast<size_t>(count * RecordSize());
        off_t at = static_cast<off_t>((first - 1) * RecordSize());
        size_t done = 0;
        while (done < want) {
            const ssize_t w = ::pwrite(fd_, p + done, want - done, at + static_cast<off_t>(done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                if (w == 0)
                    errno = EIO;
                fail();
                return -1;
            }
            done += static_cast<size_t>(w);
        }
        return count;
    }
    // Writes go straight to the file, so other readers see them at once;
    // this pushes them on to the disk.
    bool Flush() { return fd_ >= 0 && ::fdatasync(fd_) == 0; }

private:
    bool fail()
    {
        error_ = FileErrorBox::Text(path_, errno);
        return false;
    }
    int fd_ = -1;
    std::string path_;
    std::string error_;
};
