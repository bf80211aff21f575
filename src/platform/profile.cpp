#include "platform/profile.h"
#include "platform/FileAt.h"
#include "platform/ErrorText.h"

#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform::profile {

namespace {

std::string_view trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

// "[name]" -> name, else nullopt
std::optional<std::string_view> sectionOf(std::string_view line)
{
    std::string_view t = trim(line);
    if (t.size() >= 2 && t.front() == '[') {
        size_t close = t.find(']');
        if (close != std::string_view::npos)
            return trim(t.substr(1, close - 1));
    }
    return std::nullopt;
}

// key of a "key=value" line, nullopt for comments and lines without '='
std::optional<std::string_view> keyOf(std::string_view line)
{
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(0, eq));
}

// Finds every section header of the lines anew.
void profileIndex(detail::ProfileLines& t)
{
    t.headers.clear();
    for (size_t i = 0; i < t.lines.size(); ++i)
        if (auto s = sectionOf(t.lines[i]))
            t.headers.push_back({i, static_cast<size_t>(s->data() - t.lines[i].data()), s->size()});
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The buffer counts characters; never cut a UTF-8 sequence apart.
std::string cutToBuffer(std::string s, size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    size_t chars = 0, i = 0;
    while (i < s.size()) {
        if (chars == bufferSize - 1) {
            s.resize(i);
            break;
        }
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++chars;
    }
    return s;
}

// What a file on disk was when it was read (StampOf): a write by anyone (a
// rename brings a new inode, an edit in place a new change time) tells it
// apart. One written within the last seconds may still change within the
// same time stamp.
bool profileJustChanged(const FileStamp& stamp)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return stamp.mtimeNs / 1000000000LL + 2 >= now.tv_sec;
}

// A line longer than this keeps only its head in memory: no value is read
// past its first kilobytes, and a huge one (a settings file filled by
// accident) would cost its size again in every copy. The rest stays in the
// file and is copied from there when the file is written. Such a line holds
// its head, then '\n' (never part of a line) and where the rest lies:
// "dev ino size mtime.sec mtime.nsec offset length".
constexpr size_t kProfileHead = 64 * 1024;

std::string_view profileText(std::string_view line)
{
    const size_t nl = line.find('\n');
    return nl == std::string_view::npos ? line : line.substr(0, nl);
}

bool profileHasTail(const std::vector<std::string>& lines)
{
    for (const auto& l : lines)
        if (l.find('\n') != std::string::npos)
            return true;
    return false;
}

// The bytes of a chunk that end on a whole UTF-8 sequence (a sequence cut
// by the chunk's end waits for the next chunk).
size_t profileWholeSequences(const char* p, size_t n)
{
    for (size_t k = 1; k <= 3 && k <= n; ++k) {
        const auto c = static_cast<unsigned char>(p[n - k]);
        if ((c & 0xC0) == 0x80)
            continue;
        const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return need > k ? n - k : n;
    }
    return n;
}

std::string profileTailMark(const struct stat& st, uint64_t off, uint64_t len)
{
    return std::to_string(st.st_dev) + ' ' + std::to_string(st.st_ino) + ' ' + std::to_string(st.st_size) + ' ' +
           std::to_string(st.st_mtim.tv_sec) + ' ' + std::to_string(st.st_mtim.tv_nsec) + ' ' + std::to_string(off) +
           ' ' + std::to_string(len);
}

// The file's lines as ReadTextFile and SplitLines give them (a leading BOM
// dropped, each line decoded from CP-1252 unless it is UTF-8), read in
// pieces; a line over kProfileHead keeps its head and where its rest lies.
std::optional<std::vector<std::string>> profileReadLines(const std::string& path, int* err)
{
    // a pipe or a device at the name is refused at once, and a file larger
    // than any INI (long lines keep only their heads, but each byte is read)
    const int fd = OpenToRead(path, kProfile);
    if (fd < 0) {
        *err = errno;
        return std::nullopt;
    }
    struct stat st {};
    ::fstat(fd, &st);
    std::vector<std::string> lines;
    // a piece of at most a megabyte, no larger than the file (a settings file
    // is mostly a few kilobytes, read many times a run)
    const size_t piece = st.st_size > 0 ? std::min<size_t>(static_cast<size_t>(st.st_size) + 1, size_t{1} << 20) : 4096;
    // not cleared first: read() fills what is looked at
    const auto buf = std::make_unique_for_overwrite<char[]>(piece);
    std::string held;          // the current line's bytes, at most kProfileHead + 4
    uint64_t lineStart = 0, lineLength = 0, at = 0;
    bool afterCr = false, open = false, bomChecked = false;
    auto endLine = [&] {
        if (lineLength <= held.size()) {
            lines.push_back(ToUtf8(held));
        } else {
            size_t cut = kProfileHead;
            while (cut > kProfileHead - 4 && (static_cast<unsigned char>(held[cut]) & 0xC0) == 0x80)
                --cut;
            lines.push_back(ToUtf8(std::string_view(held).substr(0, cut)) + '\n' +
                            profileTailMark(st, lineStart + cut, lineLength - cut));
        }
        held.clear();
        lineLength = 0;
        open = false;
    };
    for (;;) {
        const ssize_t n = ::read(fd, buf.get(), piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *err = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        size_t i = 0;
        if (!bomChecked) {
            bomChecked = true;
            if (n >= 3 && static_cast<unsigned char>(buf[0]) == 0xEF && static_cast<unsigned char>(buf[1]) == 0xBB &&
                static_cast<unsigned char>(buf[2]) == 0xBF)
                i = 3;
        }
        const size_t got = static_cast<size_t>(n);
        while (i < got) {
            const char c = buf[i];
            if (c == '\n' && afterCr) {
                afterCr = false;
                ++i;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                endLine();
                ++i;
                continue;
            }
            if (!open) {
                open = true;
                lineStart = at + i;
            }
            // the line's bytes up to its end in this piece, taken at once
            size_t j = i + 1;
            while (j < got && buf[j] != '\r' && buf[j] != '\n')
                ++j;
            const size_t room = kProfileHead + 4 - std::min(held.size(), kProfileHead + 4);
            held.append(buf.get() + i, std::min(room, j - i));
            lineLength += j - i;
            i = j;
        }
        at += static_cast<uint64_t>(n);
    }
    ::close(fd);
    if (open)
        endLine();
    return lines;
}

// Writes the lines through a work file; the rest of a long line is copied
// from the file it was read from, which must be as it was then. `written`
// gets the lines as they now stand in the file (the rests' new places).
bool profileWriteLines(const std::string& path, const std::vector<std::string>& lines,
                       std::vector<std::string>& written, std::string* error, int* err)
{
    WorkFile out(path);
    const int src = OpenToRead(path, kProfile);
    // made only for the first long line's rest: most files have none
    std::vector<char> buf;
    struct NewTail {
        size_t line;
        uint64_t off, len;
    };
    std::vector<NewTail> tails;
    uint64_t pos = 0;
    auto write = [&](const char* p, size_t n) {
        pos += n;
        return out.Write(p, n);
    };
    bool ok = out.Ok();
    for (size_t li = 0; li < lines.size() && ok; ++li) {
        const std::string& l = lines[li];
        const size_t nl = l.find('\n');
        ok = write(l.data(), std::min(nl, l.size()));
        if (ok && nl != std::string::npos) {
            // the mark the reader made: seven whole numbers
            unsigned long long v[7] = {};
            const char* p = l.data() + nl + 1;
            const char* const e = l.data() + l.size();
            bool read = true;
            for (auto& x : v) {
                const auto r = std::from_chars(p, e, x);
                read = read && r.ec == std::errc();
                p = r.ptr < e ? r.ptr + 1 : e;
            }
            unsigned long long off = v[5], len = v[6];
            struct stat st {};
            const bool same = read && src >= 0 && ::fstat(src, &st) == 0 && st.st_dev == v[0] && st.st_ino == v[1] &&
                              static_cast<unsigned long long>(st.st_size) == v[2] &&
                              static_cast<unsigned long long>(st.st_mtim.tv_sec) == v[3] &&
                              static_cast<unsigned long long>(st.st_mtim.tv_nsec) == v[4];
            if (!same) {
                if (error)
                    *error = ErrorText(path, ESTALE);
                if (err)
                    *err = ESTALE;
                if (src >= 0)
                    ::close(src);
                return false;
            }
            const uint64_t from = pos;
            size_t carried = 0;
            buf.resize(size_t{1} << 20);
            while (ok && len > 0) {
                const size_t want = static_cast<size_t>(std::min<unsigned long long>(len, buf.size() - carried));
                const ssize_t got = ::pread(src, buf.data() + carried, want, static_cast<off_t>(off));
                if (got <= 0) {
                    if (error)
                        *error = ErrorText(path, got < 0 ? errno : EIO);
                    if (err)
                        *err = got < 0 ? errno : EIO;
                    ::close(src);
                    return false;
                }
                off += static_cast<unsigned long long>(got);
                len -= static_cast<unsigned long long>(got);
                const size_t have = carried + static_cast<size_t>(got);
                const size_t whole = len > 0 ? profileWholeSequences(buf.data(), have) : have;
                const std::string text = ToUtf8(std::string_view(buf.data(), whole));
                ok = write(text.data(), text.size());
                carried = have - whole;
                std::memmove(buf.data(), buf.data() + whole, carried);
            }
            tails.push_back({li, from, pos - from});
        }
        ok = ok && write("\r\n", 2);
    }
    if (src >= 0)
        ::close(src);
    struct stat st {};
    FileAt at;
    if (ok && out.Commit() && (at = WhatLiesAt(path)).error == 0) {
        st.st_dev = at.device;
        st.st_ino = at.inode;
        st.st_size = static_cast<off_t>(at.size);
        st.st_mtim = at.modified;
    } else {
        if (error)
            *error = out.Error();
        if (err)
            *err = out.ErrorNumber();
        return false;
    }
    written = lines;
    for (const NewTail& t : tails) {
        std::string& l = written[t.line];
        l.resize(l.find('\n') + 1);
        l += profileTailMark(st, t.off, t.len);
    }
    return true;
}

// Every value of a start is read from the same few files; one read of each
// serves them all until the file changes (a large file would otherwise be
// read once per key).
struct ProfileCacheEntry {
    FileStamp stamp;
    std::shared_ptr<const detail::ProfileLines> lines;
};
std::mutex g_profileCacheMutex;
std::map<std::string, ProfileCacheEntry> g_profileCache;
size_t g_profileFileReads = 0;
// files that could not be read at the start: their settings live here for
// the run, and the files are never touched
std::map<std::string, std::shared_ptr<const detail::ProfileLines>> g_profileHeld;

const std::shared_ptr<const detail::ProfileLines>& profileNoLines()
{
    static const auto none = std::make_shared<const detail::ProfileLines>();
    return none;
}

std::mutex g_profileReportMutex;
WriteFailureReport g_profileReport;
// files told as not writable, until a write to them succeeds
std::set<std::string> g_profileReported;

thread_local int t_profileCallerReports = 0;

void profileWriteOutcome(const std::string& path, bool ok, int err, const std::string& error)
{
    if (!ok && t_profileCallerReports > 0)
        return;
    WriteFailureReport report;
    {
        std::lock_guard lock(g_profileReportMutex);
        if (ok) {
            g_profileReported.erase(path);
            return;
        }
        if (!g_profileReport || !g_profileReported.insert(path).second)
            return;
        report = g_profileReport;
    }
    report(path, err, error);
}

} // namespace

CallerReports::CallerReports()
{
    ++t_profileCallerReports;
}

CallerReports::~CallerReports()
{
    --t_profileCallerReports;
}

void SetWriteFailureReport(WriteFailureReport report)
{
    std::lock_guard lock(g_profileReportMutex);
    g_profileReport = std::move(report);
    g_profileReported.clear();
}

int KeepInMemoryUnlessReadable(const std::string& iniPath, const ReadBound& bound)
{
    const std::string path = ResolveCase(iniPath);
    int err = 0;
    if (const int fd = OpenToRead(path, bound); fd >= 0)
        ::close(fd);
    else if (errno != ENOENT)
        err = errno;
    std::lock_guard lock(g_profileCacheMutex);
    if (err == 0) {
        g_profileHeld.erase(path);
        return 0;
    }
    g_profileCache.erase(path);
    g_profileHeld[path] = profileNoLines();
    return err;
}

size_t FileReads()
{
    std::lock_guard lock(g_profileCacheMutex);
    return g_profileFileReads;
}

void Document::load()
{
    {
        std::lock_guard lock(g_profileCacheMutex);
        if (const auto it = g_profileHeld.find(path_); it != g_profileHeld.end()) {
            shared_ = it->second;
            held_ = true;
            return;
        }
    }
    auto before = StampOf(path_);
    if (before) {
        std::lock_guard lock(g_profileCacheMutex);
        auto it = g_profileCache.find(path_);
        if (it != g_profileCache.end() && it->second.stamp == *before) {
            shared_ = it->second.lines;
            return;
        }
    }
    int err = 0;
    auto text = profileReadLines(path_, &err);
    std::lock_guard lock(g_profileCacheMutex);
    ++g_profileFileReads;
    if (!text) {
        g_profileCache.erase(path_);
        shared_ = profileNoLines();
        if (err != ENOENT) {
            readable_ = false;
            errno_ = err;
            error_ = ErrorText(path_, err);
        }
        return;
    }
    auto read = std::make_shared<detail::ProfileLines>();
    read->lines = std::move(*text);
    profileIndex(*read);
    shared_ = std::move(read);
    // Kept only when nobody wrote the file while it was read, and not when it
    // was changed just now: file times are coarse, so a second write within
    // the same tick and of the same size would go unseen.
    if (auto after = StampOf(path_); before && after && *before == *after && !profileJustChanged(*after))
        g_profileCache[path_] = ProfileCacheEntry{*after, shared_};
    else
        g_profileCache.erase(path_);
}

template <class Change>
void Document::change(Change&& apply)
{
    if (!owned_) {
        own_ = *shared_;
        shared_.reset();
        owned_ = true;
    }
    apply(own_.lines);
    profileIndex(own_);
    changed_ = true;
}

Document::Document(const std::string& iniPath) : path_(ResolveCase(iniPath))
{
    load();
}

bool Document::findSection(std::string_view section, size_t& header, size_t& end) const
{
    const std::string_view want = trim(section);
    const detail::ProfileLines& t = text();
    // the first of several sections of one name is the one read
    for (size_t h = 0; h < t.headers.size(); ++h) {
        const auto& at = t.headers[h];
        if (IEquals(std::string_view(t.lines[at.line]).substr(at.nameAt, at.nameLength), want)) {
            header = at.line;
            end = h + 1 < t.headers.size() ? t.headers[h + 1].line : t.lines.size();
            return true;
        }
    }
    return false;
}

std::string Document::Get(std::string_view section, std::string_view key, std::string_view def,
                          size_t bufferSize) const
{
    std::string result(def);
    size_t header, end;
    if (findSection(section, header, end)) {
        std::string_view want = trim(key);
        for (size_t i = header + 1; i < end; ++i) {
            auto k = keyOf(lines()[i]);
            if (k && IEquals(*k, want)) {
                // no more bytes than the buffer's characters can take
                const std::string_view l = profileText(lines()[i]);
                result = l.substr(l.find('=') + 1, bufferSize * 4);
                break;
            }
        }
    }
    return cutToBuffer(std::move(result), bufferSize);
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view value)
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    size_t header, end;
    if (!findSection(section, header, end)) {
        change([&](std::vector<std::string>& lines) {
            lines.push_back("[" + std::string(trim(section)) + "]");
            lines.push_back(std::string(trim(key)) + "=" + std::string(value));
        });
        return true;
    }
    std::string_view want = trim(key);
    size_t lastKey = header;
    for (size_t i = header + 1; i < end; ++i) {
        auto k = keyOf(lines()[i]);
        if (!k)
            continue;
        lastKey = i;
        if (IEquals(*k, want)) {
            // the key keeps the spelling it has in the file
            std::string line = std::string(*k) + "=" + std::string(value);
            if (line != lines()[i])
                change([&](std::vector<std::string>& lines) { lines[i] = std::move(line); });
            return true;
        }
    }
    change([&](std::vector<std::string>& lines) {
        lines.insert(lines.begin() + static_cast<long>(lastKey + 1), std::string(want) + "=" + std::string(value));
    });
    return true;
}

void Document::Delete(std::string_view section, std::string_view key)
{
    size_t header, end;
    if (!findSection(section, header, end))
        return;
    std::string_view want = trim(key);
    for (size_t i = header + 1; i < end; ++i) {
        auto k = keyOf(lines()[i]);
        if (k && IEquals(*k, want)) {
            change([&](std::vector<std::string>& lines) { lines.erase(lines.begin() + static_cast<long>(i)); });
            return;
        }
    }
}

void Document::DeleteSection(std::string_view section)
{
    size_t header, end;
    if (!findSection(section, header, end))
        return;
    change([&](std::vector<std::string>& lines) {
        lines.erase(lines.begin() + static_cast<long>(header), lines.begin() + static_cast<long>(end));
    });
}

std::vector<std::string> Document::SectionKeys(std::string_view section) const
{
    std::vector<std::string> keys;
    size_t header, end;
    if (findSection(section, header, end))
        for (size_t i = header + 1; i < end; ++i)
            if (auto k = keyOf(lines()[i]))
                keys.emplace_back(*k);
    return keys;
}

std::vector<std::string> Document::SectionNames() const
{
    const detail::ProfileLines& t = text();
    std::vector<std::string> names;
    names.reserve(t.headers.size());
    for (const auto& at : t.headers)
        names.emplace_back(std::string_view(t.lines[at.line]).substr(at.nameAt, at.nameLength));
    return names;
}

bool Document::Commit()
{
    if (!readable_)
        return false;
    if (!changed_)
        return true;
    if (held_) {
        // the run's settings change; the file that could not be read stays
        shared_ = std::make_shared<const detail::ProfileLines>(std::move(own_));
        own_ = {};
        owned_ = false;
        changed_ = false;
        std::lock_guard lock(g_profileCacheMutex);
        g_profileHeld[path_] = shared_;
        return true;
    }
    // a file the user made write-protected stays as it is; the run goes on
    // with what it holds
    if (!MayRewriteOrRefuse(path_, &error_, &errno_))
        return false;
    {
        // whatever happens on disk, the next read asks the file again
        std::lock_guard lock(g_profileCacheMutex);
        g_profileCache.erase(path_);
    }
    std::vector<std::string> written;
    if (profileHasTail(lines())) {
        // the rests of long lines are copied from the file, not held
        if (!profileWriteLines(path_, lines(), written, &error_, &errno_))
            return false;
        // only the marks of where the long lines' rests now lie differ
        own_.lines = std::move(written);
        profileIndex(own_);
    } else if (!WriteFileAtomic(path_, JoinCrLf(lines()), &error_, &errno_)) {
        return false;
    }
    changed_ = false;
    // the program knows what it wrote: later reads need not read it back
    if (auto stamp = StampOf(path_)) {
        shared_ = std::make_shared<const detail::ProfileLines>(std::move(own_));
        own_ = {};
        owned_ = false;
        std::lock_guard lock(g_profileCacheMutex);
        g_profileCache[path_] = ProfileCacheEntry{*stamp, shared_};
    }
    return true;
}

bool Document::Save()
{
    // nothing to write proves nothing about the file
    const bool writes = changed_ || !readable_;
    const bool ok = Commit();
    if (writes)
        profileWriteOutcome(path_, ok, errno_, error_);
    return ok;
}

std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                      const std::string& iniPath, size_t bufferSize)
{
    return Document(iniPath).Get(section, key, def, bufferSize);
}

bool WriteString(std::string_view section, std::optional<std::string_view> key,
                 std::optional<std::string_view> value, const std::string& iniPath)
{
    Document doc(iniPath);
    if (!key)
        doc.DeleteSection(section);
    else if (!value)
        doc.Delete(section, *key);
    else if (!doc.Set(section, *key, *value))
        return false;
    return doc.Save();
}

std::vector<std::string> SectionKeys(std::string_view section, const std::string& iniPath)
{
    return Document(iniPath).SectionKeys(section);
}

std::vector<std::string> SectionNames(const std::string& iniPath)
{
    return Document(iniPath).SectionNames();
}

} // namespace platform::profile
