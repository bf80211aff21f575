#pragma once
// Puts a fuzz input into a file for readers that take a path, and checks
// afterwards that the reader left it (and its folder) as it was.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fuzz {

inline const std::filesystem::path& Folder()
{
    static const std::filesystem::path dir = [] {
        const char* base = std::getenv("TMPDIR");
        auto d = std::filesystem::path(base && *base ? base : "/tmp") /
                 ("tirvo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        // whatever a reader writes to the program folder or the settings
        // store stays in a private folder
        auto home = d.string() + "-home";
        std::filesystem::create_directories(home + "/Zips");
        ::setenv("TIRVO_HOME", home.c_str(), 1);
        ::setenv("TIRVO_REGISTRY", (home + "/registry.ini").c_str(), 1);
        return d;
    }();
    return dir;
}

// Plain reads and writes: a stream's buffer would be one more allocation
// per input, and allocations are what the sanitizer makes dear.
inline std::string Slurp(const std::filesystem::path& p)
{
    std::string out;
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// Writes (or replaces) a file with the given bytes.
inline void WriteFile(const std::filesystem::path& p, std::string_view bytes)
{
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (size_t done = 0; fd >= 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (fd >= 0)
        ::close(fd);
}

// Empties the folder of the inputs: its entries read into a buffer on the
// stack (a directory stream allocates a large buffer for every input).
inline void ClearFolder()
{
    const int dir = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    alignas(8) char buf[4096];
    for (long n; (n = ::syscall(SYS_getdents64, dir, buf, sizeof buf)) > 0;)
        for (long at = 0; at < n;) {
            struct Entry {
                uint64_t ino;
                int64_t off;
                unsigned short reclen;
                unsigned char type;
                char name[1];
            };
            const auto* e = reinterpret_cast<const Entry*>(buf + at);
            at += e->reclen;
            const std::string_view name(e->name);
            if (name == "." || name == "..")
                continue;
            if (::unlinkat(dir, e->name, 0) != 0) {
                std::error_code ec;
                std::filesystem::remove_all(Folder() / name, ec);
            }
        }
    ::close(dir);
}

// The input as a file of the given name in a fresh folder.
class InputFile {
public:
    InputFile(std::string_view bytes, const std::string& name)
        : bytes_(bytes), path_(Folder() / name)
    {
        ClearFolder();
        WriteFile(path_, bytes_);
    }
    std::string path() const { return path_.string(); }
    std::string folder() const { return Folder().string(); }

    // A reader must never change what it reads.
    void ExpectUnchanged() const
    {
        if (Slurp(path_) != bytes_) {
            std::fprintf(stderr, "reader changed its input file %s\n", path_.c_str());
            std::abort();
        }
    }

private:
    std::string bytes_;
    std::filesystem::path path_;
};

inline std::string_view View(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
