/*
 * Stores a vector of 32-bit integers in a binary file and rebuilds it, refusing content that does
 * not fit the format. The upper bound is at byte 0, the element type at 4, the dimensions at 6,
 * the count at 8, the lower bound at 12 and the elements from 16 on. SaveArray and LoadArray must
 * agree on these offsets; both go through the put and get helpers, which fix the byte order
 * whatever the machine's own.
 */
#include "core/modSaveArray.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "platform/WorkFile.h"
#include "platform/OpenToRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace modSaveArray {

namespace {

// element type of the stored value: 32-bit integers
constexpr uint16_t kTypeInt32 = 3;

void put16(std::string& b, uint16_t v)
{
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& b, int32_t v)
{
    // Shifted as unsigned so that negative values split cleanly: -2 is written as FE FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}
uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t get32(const unsigned char* p)
{
    // Each byte is widened to unsigned first; shifting a plain int by 24 could run into the sign
    // bit.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

} // namespace

void SaveArray(const std::string& path, const std::vector<int32_t>& values)
{
    // An empty array would need the upper bound -1, which LoadArray rejects.
    if (values.empty())
        throw ArrayFileError("Das Feld hat keine Elemente.");
    // Three values give upper bound 2, count 3 and a file of 16 + 12 = 28 bytes.
    const auto u = static_cast<int32_t>(values.size() - 1);
    std::string b;
    b.reserve(16 + values.size() * 4);
    put32(b, u);
    put16(b, kTypeInt32);
    put16(b, 1);                                     // dimensions
    put32(b, static_cast<int32_t>(values.size()));   // elements
    put32(b, 0);                                     // lower bound
    for (int32_t v : values)
        put32(b, v);
    platform::WorkFile f(path);
    if (!f.Write(b.data(), b.size()) || !f.Commit())
        throw ArrayFileError(path + ": " + f.Error());
}

std::optional<std::vector<int32_t>> LoadArray(const std::string& path)
{
    // the opened file decides: nothing there is no array kept yet, anything
    // but a regular file is named for what it is
    const int fd = platform::OpenToRead(path, lesegrenzen::kFeldDatei);
    // errno is tested before any other call can overwrite it.
    if (fd < 0 && errno == ENOENT)
        return std::nullopt;
    if (fd < 0 && (errno == EISDIR || errno == platform::kNotRegular))
        throw ArrayFileError(path + ": keine Datei");
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        // Reached when either the open or fdopen failed. errno is saved first because close may
        // change it, and the descriptor is closed by hand because only a successful fdopen passes
        // it on to fclose.
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        const std::string satz = platform::RefusalText(path, err, lesegrenzen::kFeldDatei);
        throw ArrayFileError(FileErrorBox::Describe(path, satz.empty() ? err : 0, satz));
    }
    std::string bytes;
    char buf[4096];
    size_t n;
    // Bounds the memory used for an oversized file. The largest array accepted below needs 4194324
    // bytes, far less than this limit.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && bytes.size() <= 64u * 1024 * 1024)
        bytes.append(buf, n);
    // Has to be asked before fclose, after which the stream may no longer be used.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError)
        throw ArrayFileError(path + ": Lesefehler");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 16)
        throw ArrayFileError(path + ": Datei zu kurz");
    const int32_t u = get32(p);
    // Checked before the bound is used, so u + 1 below cannot overflow and the vector stays at
    // about 4 MB at most.
    if (u < 0 || u > kMaxUpperBound)
        throw ArrayFileError(path + ": ungültige Obergrenze " + std::to_string(u));
    const int32_t count = get32(p + 8);
    if (get16(p + 4) != kTypeInt32 || get16(p + 6) != 1 || get32(p + 12) != 0 || count != u + 1)
        throw ArrayFileError(path + ": unbekanntes Feldformat");
    const size_t need = 16 + static_cast<size_t>(count) * 4;
    // Only a shortage is an error; bytes beyond the last element are ignored.
    if (bytes.size() < need)
        throw ArrayFileError(path + ": Datei kürzer als ihre Obergrenze angibt");
    std::vector<int32_t> out(static_cast<size_t>(count));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = get32(p + 16 + 4 * i);
    return out;
}

} // namespace modSaveArray
