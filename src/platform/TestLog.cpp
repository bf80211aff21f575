/*
 * Writes two test logs, each switched on by an environment variable that names its file. The
 * message log appends one line per call, with breaks escaped so that a record stays on one line.
 * The file log watches the program folder with inotify on a thread of its own and notes a path
 * once, when a file is created, written or moved in. StartFileLog starts it once, and an exit
 * handler drains the queue and joins the thread.
 */
#include "platform/TestLog.h"
#include "platform/FileAt.h"

#include "platform/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {
// \r\n, \n and a lone \r each become the two characters \n. Tabs turn into spaces unless kept, so
// that a field cannot add a column.
std::string escapeBreaks(std::string_view s, bool keepTabs = false)
{
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            o += "\\n";
        } else if (s[i] == '\n') {
            o += "\\n";
        } else if (s[i] == '\t' && !keepTabs) {
            o += ' ';
        } else {
            o += s[i];
        }
    }
    return o;
}
} // namespace

bool TestLogActive()
{
    const char* p = std::getenv("TIRVO_TEST_LOG");
    return p && *p;
}

namespace {
void appendTo(const char* path, const std::string& line)
{
    // Opened and closed per line, so a line is in the file when the call returns; a failed open
    // drops it silently.
    if (FILE* f = std::fopen(path, "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

void append(const std::string& line)
{
    const char* p = std::getenv("TIRVO_TEST_LOG");
    if (p && *p)
        appendTo(p, line);
}
} // namespace

void AppendTestLog(std::string_view kind, std::string_view title, std::string_view text)
{
    append(std::string(kind) + "\t" + escapeBreaks(title) + "\t" + escapeBreaks(text) + "\n");
}

void AppendTestLogLine(std::string_view line)
{
    append(escapeBreaks(line, true) + "\n");
}

} // namespace platform

namespace platform {

namespace {

class FileLog {
public:
    FileLog(std::string log, std::string root) : log_(std::move(log)), root_(std::move(root))
    {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        // Without inotify or the pipe no thread starts, and Finish then returns at once.
        if (fd_ < 0 || ::pipe2(stop_, O_CLOEXEC) != 0)
            return;
        // Files already there are not logged. These watches are set before the thread starts, so
        // dirs_ is never used by two threads at once.
        watch(root_, false);
        thread_ = std::thread([this] { run(); });
    }
    // what the kernel queued before the end is still logged
    void Finish()
    {
        if (!thread_.joinable())
            return;
        const char c = 0;
        (void)!::write(stop_[1], &c, 1);
        thread_.join();
    }

private:
    static constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

    void note(const std::string& path)
    {
        // For root /p the path /p/a/b.txt is logged as a/b.txt; this needs a root without a
        // trailing slash.
        std::string rel = path.size() > root_.size() && path.compare(0, root_.size(), root_) == 0
                              ? path.substr(root_.size() + 1)
                              : path;
        std::lock_guard lock(mutex_);
        if (!seen_.insert(rel).second)
            return;
        appendTo(log_.c_str(), rel + '\n');
    }
    // a folder made while the program runs may hold files before its watch
    void watch(const std::string& dir, bool logFiles)
    {
        // The watch comes before the listing: a file made in between is then reported by one or
        // both, and seen_ drops the repeat.
        const int wd = ::inotify_add_watch(fd_, dir.c_str(), kMask | IN_ONLYDIR);
        if (wd < 0)
            return;
        dirs_[wd] = dir;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            // Linked folders are not entered, so a link back to a parent cannot make the descent
            // endless.
            if (const FileAt at = WhatLiesAt(e.path().string()); at.kind == FileKind::Folder && !at.linked)
                watch(e.path().string(), logFiles);
            else if (logFiles)
                note(e.path().string());
        }
    }
    void run()
    {
        alignas(inotify_event) char buf[64 * 1024];
        bool stopping = false;
        while (true) {
            pollfd p[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            ::poll(p, stopping ? 1 : 2, stopping ? 0 : -1);
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) {
                // An empty queue with the stop byte waiting begins the end: further passes no
                // longer block, pick up late events, and return at the next empty read.
                if (stopping || (p[1].revents & POLLIN)) {
                    if (stopping)
                        return;
                    stopping = true;
                }
                continue;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                const auto dir = dirs_.find(e->wd);
                if (dir == dirs_.end() || e->len == 0)
                    continue;
                const std::string path = dir->second + "/" + e->name;
                if (e->mask & IN_ISDIR) {
                    if (e->mask & (IN_CREATE | IN_MOVED_TO))
                        watch(path, true);
                } else {
                    note(path);
                }
            }
        }
    }

    std::string log_, root_;
    int fd_ = -1, stop_[2] = {-1, -1};
    std::map<int, std::string> dirs_;
    std::set<std::string> seen_;
    std::mutex mutex_;
    std::thread thread_;
};

FileLog* g_fileLog = nullptr;

} // namespace

void StartFileLog()
{
    const char* p = std::getenv("TIRVO_TEST_FILELOG");
    if (!p || !*p || g_fileLog)
        return;
    std::string root = ProgramFolder();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // Never deleted, so it is still there for the exit handler.
    g_fileLog = new FileLog(p, root);
    std::atexit([] { g_fileLog->Finish(); });
}

} // namespace platform
