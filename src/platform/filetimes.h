#pragma once
// The three times a file carries: creation, last access and last write.
// Linux keeps the creation ("birth") time only on some file systems and
// never lets a program set it; access and write times can be set.
#include <cstdint>
#include <string>

namespace platform::filetimes {

// Seconds since the epoch, whole seconds.
struct Times {
    bool hasBirth = false;   // the file system reported a creation time
    int64_t birth = 0;
    int64_t access = 0;
    int64_t write = 0;
};

// False when the file does not exist or its times cannot be read.
bool Get(const std::string& path, Times& out);
// Sets the last-access and last-write times; false when that failed.
bool Set(const std::string& path, int64_t access, int64_t write);

} // namespace platform::filetimes
