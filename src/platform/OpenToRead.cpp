#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"

#include "platform/ErrorText.h"
#include "platform/FileAt.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int otrCheck(const struct stat& st, uint64_t maxBytes)
{
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return kNotRegular;
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        return kTooLarge;
    return 0;
}

std::string otrGroesse(uint64_t bytes)
{
    if (bytes >= (uint64_t{1} << 30) && bytes % (uint64_t{1} << 30) == 0)
        return std::to_string(bytes >> 30) + " GB";
    if (bytes >= (uint64_t{1} << 20))
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " Bytes";
}

} // namespace

int OpenToRead(const std::string& path, const ReadBound& bound, int flags, mode_t mode)
{
    return OpenRegularFile(path, flags, mode, bound);
}

int OpenRegularFile(const std::string& path, int flags, mode_t mode, const ReadBound& bound)
{
    // a write waits for the note of made files (HoldWritesUntilNoted)
    if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0 && !WritesAllowed())
        return -1;
    // links followed as the system follows them, another user's in a shared
    // folder not; a link put at the name since is not followed either. A
    // caller that follows none (O_NOFOLLOW) opens the name itself
    const FileAt at = flags & O_NOFOLLOW ? FileAt{path, FileKind::Regular} : WhatLiesAt(path);
    if (at.kind == FileKind::ForeignLink) {
        errno = EACCES;
        return -1;
    }
    // O_NONBLOCK: opening a pipe without a writer returns at once
    const std::string& real = at.kind == FileKind::LinkLoop ? path : at.path;
    const int fd = ::open(real.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat st {};
    const int why = ::fstat(fd, &st) != 0 ? errno : otrCheck(st, bound.bytes);
    if (why != 0) {
        ::close(fd);
        errno = why;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

size_t LongLineAt(const char* data, size_t from, size_t to, size_t line, size_t* rest)
{
    size_t x = from;
    while (to - x > line + 1) {
        const void* lf = ::memrchr(data + x, '\n', line + 2);
        if (!lf) {
            *rest = x;
            return x;
        }
        x = static_cast<size_t>(static_cast<const char*>(lf) - data) + 1;
    }
    // what is left may still end within the bound
    *rest = x;
    return std::string::npos;
}

int OpenRefusal(const std::string& path, const ReadBound& bound)
{
    const int fd = OpenToRead(path, bound);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

std::optional<std::string> ReadBounded(const std::string& path, const ReadBound& bound, int* err, std::string* why)
{
    int dummy = 0;
    int& e = err ? *err : dummy;
    e = 0;
    auto refuse = [&](int reason, std::string text) -> std::optional<std::string> {
        e = reason;
        if (why)
            *why = text.empty() ? RefusalText(path, reason, bound) : std::move(text);
        return std::nullopt;
    };
    const int fd = OpenToRead(path, bound);
    if (fd < 0)
        return refuse(errno, {});
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    const uint64_t size = ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    std::string data;
    // Without a line bound the whole file at once: a large text grown piece
    // by piece would be copied over and over. With one, room grows with what
    // was read and found good, so a file of one huge line costs no more than
    // its first pieces.
    constexpr size_t kPiece = size_t{64} << 10;
    data.resize(bound.line == 0 ? static_cast<size_t>(size) : std::min<size_t>(static_cast<size_t>(size), size_t{1} << 20));
    char extra[kPiece];
    size_t got = 0, lineStart = 0;
    for (;;) {
        // a file longer than measured goes on in pieces
        const bool full = got == data.size();
        size_t want = full ? kPiece : data.size() - got;
        if (bound.line != 0)
            want = std::min(want, kPiece);
        const ssize_t n = ::read(fd, full ? extra : data.data() + got, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(errno, {});
        if (n == 0)
            break;
        if (full)
            data.append(extra, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
        if (got > bound.bytes)
            return refuse(kTooLarge, {});
        if (bound.line != 0) {
            const size_t at = LongLineAt(data.data(), lineStart, got, bound.line, &lineStart);
            if (at != std::string::npos) {
                size_t nr = 1;
                for (const char* p = data.data();
                     (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(data.data() + at - p))));
                     ++p)
                    ++nr;
                return refuse(kLineTooLong, "Zeile " + std::to_string(nr) +
                                                " ist länger, als eine Zeile dieser Datei sein kann (mehr als " +
                                                std::to_string(bound.line) + " Zeichen).");
            }
        }
    }
    data.resize(got);
    return data;
}

std::optional<std::string> ReadStart(const std::string& path, size_t bytes, int* err)
{
    int dummy = 0;
    int& e = err ? *err : dummy;
    e = 0;
    // a file of any size: no more than `bytes` of it is read
    const int fd = OpenToRead(path, kAnySize);
    if (fd < 0) {
        e = errno;
        return std::nullopt;
    }
    std::string data(bytes, '\0');
    size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(fd, data.data() + got, bytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            e = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

std::string RefusalText(const std::string& path, int err, const ReadBound& bound)
{
    switch (err) {
    case EACCES:
    case kNotRegular:
    case EISDIR: {
        const FileKind at = WhatLiesAt(path).kind;
        if (err == EACCES && at != FileKind::ForeignLink)
            return {};
        // one wording for whatever lies there, a folder included
        const bool folder = err == EISDIR && KindWords(at).empty();
        return "Das ist " + NotRegularWords(folder ? FileKind::Folder : at) + ".";
    }
    case kTooLarge:
        return bound.bytes == UINT64_MAX
                   ? std::string("Die Datei ist zu groß.")
                   : "Die Datei ist größer, als eine solche Datei sein kann (höchstens " + otrGroesse(bound.bytes) + ").";
    default:
        return {};
    }
}

} // namespace platform
