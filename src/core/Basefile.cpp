#include "core/Basefile.h"
#include "platform/FileAt.h"

#include "core/Lesegrenzen.h"
#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Basefile {

namespace {
constexpr int32_t kFlag31 = int32_t{1} << 30;
// the most rows that share their first two numbers: 3 of the 48 above 1 2
constexpr size_t kMaxRowsPerPair = 17296;
constexpr size_t kBlockRows = 65536;
} // namespace

bool Stream(const std::function<bool(const TippSatz*, size_t)>& sink)
{
    // every field but IdNr and the numbers is the same in all rows: set once
    TippSatz row;
    row.FilterFlags = kFlag31;
    std::vector<TippSatz> block(kBlockRows, row);
    size_t used = 0;
    int32_t id = 0;
    for (uint8_t a = 1; a <= 46; ++a)
        for (uint8_t b = a + 1; b <= 47; ++b) {
            if (used + kMaxRowsPerPair > kBlockRows) {
                if (!sink(block.data(), used))
                    return false;
                used = 0;
            }
            for (uint8_t c = b + 1; c <= 48; ++c)
                for (uint8_t d = c + 1; d <= 49; ++d)
                    for (uint8_t e = d + 1; e <= 50; ++e) {
                        TippSatz& r = block[used++];
                        r.IdNr = ++id;
                        const uint8_t z[5] = {a, b, c, d, e};
                        std::memcpy(r.Zahlen, z, 5);
                    }
        }
    return used == 0 || sink(block.data(), used);
}

bool Generate(const std::string& path, std::string* error)
{
    platform::WorkFile out(path);
    bool ok = out.Ok()
        && Stream([&](const TippSatz* rows, size_t count) { return out.Write(rows, count * sizeof(TippSatz)); })
        && out.Commit();
    if (!ok && error)
        *error = out.Error();
    return ok;
}

bool IsComplete(const std::string& path)
{
    const platform::FileAt at = platform::WhatLiesAt(path);
    return at.kind == platform::FileKind::Regular && at.size == static_cast<uint64_t>(kLaenge);
}

namespace {

// Reads up to `size` bytes, fewer only at the file's end; -1 on an error.
ssize_t bfLies(int fd, char* out, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

static_assert(lesegrenzen::kBasisliste.bytes == static_cast<uint64_t>(kLaenge));

struct BfDatei {
    int fd;
    // a pipe at the name is refused, not waited on; a larger file is no base file
    explicit BfDatei(const std::string& path) : fd(platform::OpenToRead(path, lesegrenzen::kBasisliste)) {}
    ~BfDatei()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool SameBytes(const std::string& a, const std::string& b)
{
    BfDatei fa(a), fb(b);
    struct stat sa, sb;
    if (fa.fd < 0 || fb.fd < 0 || ::fstat(fa.fd, &sa) != 0 || ::fstat(fb.fd, &sb) != 0 || !S_ISREG(sa.st_mode) ||
        !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
        return false;
    // the same file under two names
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
        return true;
    constexpr size_t kBlock = size_t{1} << 20;
    std::vector<char> ba(kBlock), bb(kBlock);
    for (;;) {
        const ssize_t na = bfLies(fa.fd, ba.data(), kBlock), nb = bfLies(fb.fd, bb.data(), kBlock);
        if (na < 0 || na != nb || std::memcmp(ba.data(), bb.data(), static_cast<size_t>(na)) != 0)
            return false;
        if (na == 0)
            return true;
    }
}

} // namespace Basefile
