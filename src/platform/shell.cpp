#include "platform/shell.h"
#include "platform/ErrorText.h"

#include "platform/Paths.h"
#include "platform/TestLog.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::shell {

namespace {
bool logInstead(const std::string& what)
{
    AppendTestLog("shell", "", what);
    const char* p = std::getenv("TIRVO_SHELL_LOG");
    if (!p || !*p)
        return false;
    if (FILE* f = std::fopen(p, "ab")) {
        std::string line = what + "\n";
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
    return true;
}

// The child's id, or the error of posix_spawnp (negated).
pid_t spawnChild(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); err != 0)
        return -err;
    return pid;
}

// left running: collected when it ends, so it leaves no zombie behind
void collectLater(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int spawn(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    pid_t pid = spawnChild(program, args);
    if (pid < 0)
        return -1;
    if (!wait)
        return 0;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

bool Open(const std::string& target)
{
    if (logInstead("open " + target))
        return true;
    return spawn("xdg-open", {target}, false) == 0;
}

int OpenWatched(const std::string& target)
{
    if (logInstead("open " + target))
        return 0;
    const pid_t pid = spawnChild("xdg-open", {target});
    return pid < 0 ? -1 : static_cast<int>(pid);
}

int ProgramForWatched(const std::string& mimeType)
{
    if (logInstead("program-for " + mimeType))
        return 0;
    // the type goes in as an argument of the shell, never into its words
    const pid_t pid = spawnChild("sh", {"-c", "test -n \"$(xdg-mime query default \"$1\" 2>/dev/null)\"", "sh", mimeType});
    return pid < 0 ? -1 : static_cast<int>(pid);
}

void Release(int child)
{
    if (child <= 0)
        return;
    int code = 0;
    if (Ended(child, &code))
        return;
    collectLater(static_cast<pid_t>(child));
}

bool Ended(int child, int* exitCode)
{
    if (child <= 0) {
        *exitCode = child;
        return true;
    }
    int status = 0;
    const pid_t done = waitpid(static_cast<pid_t>(child), &status, WNOHANG);
    if (done == 0)
        return false;
    *exitCode = done == child ? exitCodeOf(status) : -1;
    return true;
}

namespace {
WaitResult shellStartAndWait(const std::string& program, const std::vector<std::string>& args, int timeoutMs);
}

int Start(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    std::string line = "start " + program;
    for (const auto& a : args)
        line += " " + a;
    if (logInstead(line))
        return 0;
    return spawn(program, args, wait);
}

WaitResult StartAndWait(const std::string& program, const std::vector<std::string>& args, int timeoutMs)
{
    std::string line = "start " + program;
    for (const auto& a : args)
        line += " " + a;
    if (logInstead(line))
        return {true, true, 0, 0};
    return shellStartAndWait(program, args, timeoutMs);
}

namespace {

WaitResult shellStartAndWait(const std::string& program, const std::vector<std::string>& args, int timeoutMs)
{
    WaitResult r;
    pid_t pid = spawnChild(program, args);
    if (pid < 0) {
        r.error = -pid;
        return r;
    }
    r.started = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            r.finished = true;
            r.exitCode = exitCodeOf(status);
            return r;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    collectLater(pid);
    return r;
}

} // namespace

// --- the freedesktop trash: the file is renamed into a trash folder's "files"
// and an info file in "info" tells where it came from and when.

namespace {

// Every byte but the unreserved ones and "/" as %XX: blanks, "?", "%",
// non-ASCII bytes of the name.
std::string percentEncoded(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string parentOf(const std::string& path)
{
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char buf[4096];
    if (!::getcwd(buf, sizeof buf))
        return path;
    return std::string(buf) + "/" + path;
}

std::string homeTrash()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "") + "/.local/share/Trash";
}

dev_t deviceOf(std::string path)
{
    struct stat st;
    // a trash folder that does not exist yet lies on its nearest parent's device
    while (::stat(path.c_str(), &st) != 0) {
        if (path == "/" || path.empty())
            return 0;
        path = parentOf(path);
    }
    return st.st_dev;
}

// The top folder of the file system that holds `path` (its mount point).
std::string topFolder(const std::string& path, dev_t dev)
{
    std::string top = parentOf(path);
    while (top != "/") {
        const std::string up = parentOf(top);
        struct stat st;
        if (::stat(up.c_str(), &st) != 0 || st.st_dev != dev)
            break;
        top = up;
    }
    return top;
}

bool makeFolder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// A trash folder ready for use: it and its "files" and "info" folders exist.
bool prepare(const std::string& trash, bool createParents)
{
    if (createParents && !EnsureFolder(parentOf(trash)))
        return false;
    return makeFolder(trash) && makeFolder(trash + "/files") && makeFolder(trash + "/info");
}

// The trash of a file on another file system than the home trash: the
// shared "$top/.Trash/$uid" when the administrator made ".Trash" a sticky
// folder that is no link, else "$top/.Trash-$uid".
std::string topTrash(const std::string& top)
{
    const std::string uid = std::to_string(::getuid());
    const std::string root = top == "/" ? "" : top;
    struct stat st;
    const std::string shared = root + "/.Trash";
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        prepare(shared + "/" + uid, false))
        return shared + "/" + uid;
    const std::string own = root + "/.Trash-" + uid;
    if (prepare(own, false) && ::lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
        return own;
    return {};
}

std::string deletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

// Reserves a name in the trash by creating its info file exclusively and
// writes the entry into it; returns the name, "" on failure.
std::string writeInfo(const std::string& trash, const std::string& name, const std::string& shownPath)
{
    const std::string text = "[Trash Info]\nPath=" + percentEncoded(shownPath) + "\nDeletionDate=" + deletionDate() + "\n";
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = n == 1 ? name : name + "." + std::to_string(n);
        const std::string info = trash + "/info/" + candidate + ".trashinfo";
        struct stat st;
        if (::lstat((trash + "/files/" + candidate).c_str(), &st) == 0)
            continue;
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        bool ok = true;
        for (size_t at = 0; ok && at < text.size();) {
            const ssize_t w = ::write(fd, text.data() + at, text.size() - at);
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            at += ok ? static_cast<size_t>(w) : 0;
        }
        ok = ::close(fd) == 0 && ok;
        if (ok)
            return candidate;
        ::unlink(info.c_str());
        return {};
    }
    return {};
}

bool trashFile(const std::string& pathIn, std::string* why, TrashEntry* keep = nullptr)
{
    auto failed = [&](const std::string& what) {
        if (why)
            *why = ErrorText(what, errno);
        return false;
    };
    const std::string path = absolute(pathIn);
    struct stat st;
    if (path.empty() || path.back() == '/' || ::lstat(path.c_str(), &st) != 0)
        return failed(pathIn);
    std::string trash = homeTrash();
    std::string shown = path;
    if (deviceOf(trash) != st.st_dev) {
        // entries of a file system's own trash name the file from its top
        const std::string top = topFolder(path, st.st_dev);
        const std::string t = topTrash(top);
        if (!t.empty()) {
            trash = t;
            shown = top == "/" ? path.substr(1) : path.substr(top.size() + 1);
        }
    }
    if (trash.empty() || !prepare(trash, true))
        return failed("Papierkorb " + trash);
    const std::string name = writeInfo(trash, path.substr(path.find_last_of('/') + 1), shown);
    if (name.empty())
        return failed("Papierkorb " + trash + "/info");
    const std::string into = trash + "/files/" + name;
    if (keep) {
        // the file stays: a second name for its bytes, or a copy of them
        std::error_code ec;
        if (::link(path.c_str(), into.c_str()) == 0 ||
            (std::filesystem::copy_file(path, into, ec) && !ec)) {
            *keep = {into, trash + "/info/" + name + ".trashinfo"};
            return true;
        }
        if (ec)
            errno = ec.value();
        const int e = errno;
        ::unlink((trash + "/info/" + name + ".trashinfo").c_str());
        errno = e;
        return failed(path + " -> " + trash + "/files");
    }
    if (::rename(path.c_str(), into.c_str()) != 0) {
        const int e = errno;
        ::unlink((trash + "/info/" + name + ".trashinfo").c_str());
        errno = e;
        return failed(path + " -> " + trash + "/files");
    }
    return true;
}

} // namespace

bool MoveToTrash(const std::string& path, std::string* why)
{
    if (logInstead("trash " + path))
        return true;
    return trashFile(path, why);
}

bool KeepInTrash(const std::string& path, TrashEntry* entry, std::string* why)
{
    *entry = {};
    if (logInstead("trash " + path))
        return true;
    return trashFile(path, why, entry);
}

void Drop(const TrashEntry& entry)
{
    if (entry.file.empty())
        return;
    ::unlink(entry.file.c_str());
    ::unlink(entry.info.c_str());
}

} // namespace platform::shell
