/*
 * Decodes text bytes to UTF-8, splits and joins lines, and replaces or removes files on disk.
 * Reading runs from ReadBounded through TextOfBytes, which drops a byte-order mark, to ToUtf8Lines
 * and ToUtf8, where valid sequences stay and other bytes are decoded alone. The validity check and
 * that repair both rest on utf8SequenceAt. Replacing a file goes through a WorkFile; PutBackFile
 * first checks whether a delete or a write is needed.
 */
#include "platform/TextFile.h"

#include "platform/ErrorText.h"
#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// The length of the valid UTF-8 sequence at s[i]; 0 when none starts there.
size_t utf8SequenceAt(std::string_view s, size_t i)
{
    // Bytes 80 to BF only continue a sequence, C0 and C1 could only spell ASCII the long way, and
    // F5 upwards would lie beyond U+10FFFF, so these give 0.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra;
    if (c < 0x80) return 1;
    else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
    else if ((c & 0xF0) == 0xE0) extra = 2;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
    else return 0;
    // i + extra is the index of the last byte needed, so a sequence cut off by the end of the text
    // counts as none.
    if (i + extra >= s.size())
        return 0;
    for (size_t k = 1; k <= extra; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return extra + 1;
}
} // namespace

bool IsValidUtf8(std::string_view s)
{
    for (size_t i = 0, n; i < s.size(); i += n)
        if ((n = utf8SequenceAt(s, i)) == 0)
            return false;
    return true;
}

namespace {
// CP-1252 0x80..0x9F; 0 where undefined (kept as the Latin-1 code point)
const char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) { out += static_cast<char>(0xE0 | (cp >> 12)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
    else { out += static_cast<char>(0xF0 | (cp >> 18)); out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
}
} // namespace

std::string Cp1252ToUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (unsigned char c : s) {
        char32_t cp = c;
        // A zero slot keeps the byte's own value: 0x80 becomes U+20AC, 0x81 stays U+0081.
        if (c >= 0x80 && c < 0xA0 && kCp1252High[c - 0x80])
            cp = kCp1252High[c - 0x80];
        appendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view s)
{
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int len;
        // The lead byte picks the length, and the bytes it calls for must lie inside the text; a
        // stray or cut-off lead gives '?' and moves on by one byte. E2 82 AC gives 0x2000 | 0x80 |
        // 0x2C = U+20AC, which the table search below turns into 0x80.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) { cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); len = 2; }
        else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) { cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); len = 3; }
        else if ((c & 0xF8) == 0xF0 && i + 3 < s.size()) { cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F); len = 4; }
        else { out += '?'; ++i; continue; }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += static_cast<char>(cp); continue; }
        // The zero slots can't match, since code points below 0x80 were written above. U+0081,
        // undefined in the table, ends as '?'.
        char r = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == cp) { r = static_cast<char>(0x80 + k); break; }
        out += r;
    }
    return out;
}

std::string ToUtf8(std::string_view s)
{
    if (IsValidUtf8(s))
        return std::string(s);
    // a path may join a UTF-8 folder and a name made in Latin-1: each valid
    // sequence stays, each byte that starts none is decoded alone
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (size_t i = 0; i < s.size();) {
        if (const size_t n = utf8SequenceAt(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            // In C3 BC FC the first two bytes stay as one sequence, and FC, which starts none,
            // becomes C3 BC.
            out += Cp1252ToUtf8(s.substr(i++, 1));
        }
    }
    return out;
}

std::string ToUtf8Lines(std::string_view s)
{
    if (IsValidUtf8(s))
        return std::string(s);
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = s.size();
        out += ToUtf8(s.substr(start, end - start));
        size_t next = end;
        while (next < s.size() && (s[next] == '\r' || s[next] == '\n'))
            ++next;
        // Copies the whole run of line ends as found, so blank lines and mixed line ends survive.
        out.append(s.substr(end, next - end));
        start = next;
    }
    return out;
}

std::optional<std::string> ReadTextFile(const std::string& path, const ReadBound& bound, int* err, std::string* why)
{
    auto bytes = ReadBounded(path, bound, err, why);
    if (!bytes)
        return std::nullopt;
    return TextOfBytes(*bytes);
}

std::string TextOfBytes(std::string_view b)
{
    // The mark is itself valid UTF-8, so the decoder would keep it at the start of the first line.
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xEF && static_cast<unsigned char>(b[1]) == 0xBB
        && static_cast<unsigned char>(b[2]) == 0xBF)
        b.remove_prefix(3);
    return ToUtf8Lines(b);
}

std::vector<std::string> SplitLines(std::string_view text, bool* lastHadEnd)
{
    std::vector<std::string> lines;
    size_t start = 0;
    bool ended = true;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is one line end; without this step its LF would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            ++i;
            start = i;
            continue;
        }
        ++i;
    }
    // Text after the last line end is a line of its own: a CR LF b gives two lines and false.
    // Empty text gives no lines and true.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
        ended = false;
    }
    if (lastHadEnd)
        *lastHadEnd = ended;
    return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines)
{
    size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error, int* err)
{
    WorkFile out(path);
    // Commit runs only after a successful Write, and a failure of either takes its reason from the
    // work file. On success error and err stay as they were.
    if (out.Write(bytes.data(), bytes.size()) && out.Commit())
        return true;
    if (error)
        *error = out.Error();
    if (err)
        *err = out.ErrorNumber();
    return false;
}

bool PutBackFile(const std::string& path, std::optional<std::string_view> bytes, std::string* error, int* err)
{
    // This comes before both cases, so while writes are barred even a file that is already right
    // reports EBUSY.
    if (!WritesAllowed()) {
        if (error)
            *error = ErrorText(path, EBUSY);
        if (err)
            *err = EBUSY;
        return false;
    }
    if (!bytes) {
        // only a regular file goes, decided on the file itself (opened
        // without following a link, waiting for a pipe or needing the right
        // to read it): a link, pipe, device, socket or folder put there since
        // is no file the program made
        const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        // No file at the name, or a folder missing on the way to it, is already the state wanted.
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
            return true;
        struct stat held {};
        int e = 0;
        // fd stays open until the comparison is over, so the inode number can't pass to a new
        // file. The name is looked up again because unlink goes by name, not by descriptor. A file
        // that vanishes just before unlink counts as removed.
        if (fd < 0 || ::fstat(fd, &held) != 0)
            e = errno;
        else if (S_ISLNK(held.st_mode))
            e = EEXIST;
        else if (!S_ISREG(held.st_mode))
            e = S_ISDIR(held.st_mode) ? EISDIR : ENOTSUP;
        else if (const FileAt at = WhatLiesAt(path);
                 !at.Taken() || at.linked || at.device != held.st_dev || at.inode != held.st_ino)
            e = EEXIST;   // another file took the name meanwhile
        else if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            e = errno;
        // The reason is already kept in e, so close may change errno.
        if (fd >= 0)
            ::close(fd);
        if (e == 0)
            return true;
        if (error)
            *error = ErrorText(path, e);
        if (err)
            *err = e;
        return false;
    }
    // one that never changed may not be writable: it is back already
    if (const FileAt at = WhatLiesAt(path); at.RegularAtName() && at.size == bytes->size())
        if (const auto now = ReadBounded(path, kCopied.Within(bytes->size())); now && *now == *bytes)
            return true;
    return WriteFileAtomic(path, *bytes, error, err);
}

void AppendUtf8(std::string& out, unsigned cp)
{
    // Each continuation byte carries six bits, highest first. U+00FC falls in the second range:
    // 0xC0 | 3 and 0x80 | 0x3C give C3 BC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace platform
