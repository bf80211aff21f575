#include "platform/profile.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <time.h>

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

// What a file on disk was when it was read: a write by anyone (a rename
// brings a new inode, an edit in place a new change time) tells it apart.
struct ProfileFileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const ProfileFileStamp& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec
            && mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec
            && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

std::optional<ProfileFileStamp> profileStampOf(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return ProfileFileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool profileJustChanged(const ProfileFileStamp& stamp)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return stamp.mtime.tv_sec + 2 >= now.tv_sec;
}

// Every value of a start is read from the same few files; one read of each
// serves them all until the file changes (a large file would otherwise be
// read once per key).
struct ProfileCacheEntry {
    ProfileFileStamp stamp;
    std::shared_ptr<const std::vector<std::string>> lines;
};
std::mutex g_profileCacheMutex;
std::map<std::string, ProfileCacheEntry> g_profileCache;
size_t g_profileFileReads = 0;

const std::shared_ptr<const std::vector<std::string>>& profileNoLines()
{
    static const auto none = std::make_shared<const std::vector<std::string>>();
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

size_t FileReads()
{
    std::lock_guard lock(g_profileCacheMutex);
    return g_profileFileReads;
}

void Document::load()
{
    auto before = profileStampOf(path_);
    if (before) {
        std::lock_guard lock(g_profileCacheMutex);
        auto it = g_profileCache.find(path_);
        if (it != g_profileCache.end() && it->second.stamp == *before) {
            lines_ = it->second.lines;
            return;
        }
    }
    int err = 0;
    auto text = ReadTextFile(path_, &err);
    std::lock_guard lock(g_profileCacheMutex);
    ++g_profileFileReads;
    if (!text) {
        g_profileCache.erase(path_);
        lines_ = profileNoLines();
        if (err != ENOENT) {
            readable_ = false;
            errno_ = err;
            error_ = path_ + ": " + std::strerror(err);
        }
        return;
    }
    lines_ = std::make_shared<const std::vector<std::string>>(SplitLines(*text));
    // Kept only when nobody wrote the file while it was read, and not when it
    // was changed just now: file times are coarse, so a second write within
    // the same tick and of the same size would go unseen.
    if (auto after = profileStampOf(path_); before && after && *before == *after && !profileJustChanged(*after))
        g_profileCache[path_] = ProfileCacheEntry{*after, lines_};
    else
        g_profileCache.erase(path_);
}

std::vector<std::string>& Document::edit()
{
    if (!owned_) {
        own_ = *lines_;
        lines_.reset();
        owned_ = true;
    }
    return own_;
}

Document::Document(const std::string& iniPath) : path_(ResolveCase(iniPath))
{
    load();
}

bool Document::findSection(std::string_view section, size_t& header, size_t& end) const
{
    std::string_view want = trim(section);
    const auto& lines = this->lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto s = sectionOf(lines[i]);
        if (s && IEquals(*s, want)) {
            header = i;
            end = i + 1;
            while (end < lines.size() && !sectionOf(lines[end]))
                ++end;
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
                const std::string& l = lines()[i];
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
        auto& lines = edit();
        lines.push_back("[" + std::string(trim(section)) + "]");
        lines.push_back(std::string(trim(key)) + "=" + std::string(value));
        changed_ = true;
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
            if (line != lines()[i]) {
                edit()[i] = std::move(line);
                changed_ = true;
            }
            return true;
        }
    }
    auto& lines = edit();
    lines.insert(lines.begin() + static_cast<long>(lastKey + 1), std::string(want) + "=" + std::string(value));
    changed_ = true;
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
            auto& lines = edit();
            lines.erase(lines.begin() + static_cast<long>(i));
            changed_ = true;
            return;
        }
    }
}

void Document::DeleteSection(std::string_view section)
{
    size_t header, end;
    if (!findSection(section, header, end))
        return;
    auto& lines = edit();
    lines.erase(lines.begin() + static_cast<long>(header), lines.begin() + static_cast<long>(end));
    changed_ = true;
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
    std::vector<std::string> names;
    for (const auto& l : lines())
        if (auto s = sectionOf(l))
            names.emplace_back(*s);
    return names;
}

bool Document::Commit()
{
    if (!readable_)
        return false;
    if (!changed_)
        return true;
    {
        // whatever happens on disk, the next read asks the file again
        std::lock_guard lock(g_profileCacheMutex);
        g_profileCache.erase(path_);
    }
    if (!WriteFileAtomic(path_, JoinCrLf(lines()), &error_, &errno_))
        return false;
    changed_ = false;
    // the program knows what it wrote: later reads need not read it back
    if (auto stamp = profileStampOf(path_)) {
        lines_ = std::make_shared<const std::vector<std::string>>(std::move(own_));
        own_.clear();
        owned_ = false;
        std::lock_guard lock(g_profileCacheMutex);
        g_profileCache[path_] = ProfileCacheEntry{*stamp, lines_};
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
