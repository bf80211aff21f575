#pragma once
// What the process has read so far, to show a reader stopped early: a
// count of bytes, not of time.
#include <cstdint>
#include <fstream>
#include <string>

namespace testenv {

// Bytes this process has read through read() and pread() so far.
inline uint64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    for (std::string line; std::getline(io, line);)
        if (line.rfind("rchar:", 0) == 0)
            return std::stoull(line.substr(6));
    return 0;
}

} // namespace testenv
