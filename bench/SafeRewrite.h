#pragma once
// The plain baseline of a safe rewrite: stream a file's bytes into a work
// file, flush it to disk and rename it over the file (or over another target).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// The bytes written, for the caller to check against what it gave; -1 when a
// file could not be opened.
inline int64_t SafeRewrite(const std::string& file, const std::string& work, const std::string& target = {})
{
    static std::vector<char> buf(16384 * 24);
    FILE* in = std::fopen(file.c_str(), "rb");
    FILE* out = std::fopen(work.c_str(), "wb");
    if (!in || !out) {
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
        return -1;
    }
    int64_t written = 0;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), in)) > 0)
        written += static_cast<int64_t>(std::fwrite(buf.data(), 1, n, out));
    std::fflush(out);
    ::fsync(fileno(out));
    std::fclose(out);
    std::fclose(in);
    std::filesystem::rename(work, target.empty() ? file : target);
    return written;
}
