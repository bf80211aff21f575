#include "platform/shell.h"
#include "platform/ErrorText.h"
#include "platform/FileAt.h"

#include "platform/Paths.h"
#include "platform/TestLog.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>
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
    if (!wait) {
        // a sound played at every box would leave a zombie each
        collectLater(pid);
        return 0;
    }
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

// --- the desktop's program for a file type (the freedesktop desktop entry
// and mime-apps rules)

namespace {

using Groups = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// an ini-like desktop file in groups of keys; nullopt when it cannot be read
std::optional<Groups> desktopFile(const std::string& path)
{
    const auto text = ReadTextFile(path, kDesktopEntry);
    if (!text)
        return std::nullopt;
    Groups g;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[' && line.back() == ']') {
            g.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || g.empty())
            continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        while (!value.empty() && value.front() == ' ')
            value.erase(0, 1);
        g.back().second.push_back({key, value});
    }
    return g;
}

std::string valueOf(const Groups& g, const std::string& group, const std::string& key)
{
    for (const auto& [name, keys] : g)
        if (name == group)
            for (const auto& [k, v] : keys)
                if (k == key)
                    return v;
    return {};
}

// "a.desktop;b.desktop;" or "/usr/share:/opt/share" in its parts
std::vector<std::string> partsOf(const std::string& value, char separator)
{
    std::vector<std::string> out;
    std::string part;
    for (char c : value + separator) {
        if (c != separator) {
            part += c;
            continue;
        }
        if (!part.empty())
            out.push_back(part);
        part.clear();
    }
    return out;
}

std::vector<std::string> listOf(const std::string& value)
{
    return partsOf(value, ';');
}

std::vector<std::string> pathList(const std::string& value)
{
    return partsOf(value, ':');
}

std::string environmentOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string homeFolder()
{
    return environmentOr("HOME", "/");
}

// $XDG_DATA_HOME and $XDG_DATA_DIRS, the user's first
std::vector<std::string> dataFolders()
{
    std::vector<std::string> out{environmentOr("XDG_DATA_HOME", homeFolder() + "/.local/share")};
    for (const std::string& d : pathList(environmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share")))
        out.push_back(d);
    return out;
}

// The mimeapps.list files in the order they count: the user's settings, the
// system's, then beside the desktop entries; each desktop's own list first.
std::vector<std::string> mimeappsLists()
{
    std::vector<std::string> folders{environmentOr("XDG_CONFIG_HOME", homeFolder() + "/.config")};
    for (const std::string& d : pathList(environmentOr("XDG_CONFIG_DIRS", "/etc/xdg")))
        folders.push_back(d);
    for (const std::string& d : dataFolders())
        folders.push_back(d + "/applications");
    std::vector<std::string> desktops;
    for (const std::string& d : pathList(environmentOr("XDG_CURRENT_DESKTOP", "")))
        desktops.push_back(ToLowerAscii(d));
    std::vector<std::string> out;
    for (const std::string& f : folders) {
        for (const std::string& d : desktops)
            out.push_back(f + "/" + d + "-mimeapps.list");
        out.push_back(f + "/mimeapps.list");
    }
    return out;
}

bool isExecutable(const std::string& path)
{
    return WhatLiesAt(path).executable;
}

// a program by its path, or found on PATH
bool programThere(const std::string& program)
{
    if (program.empty())
        return false;
    if (program.find('/') != std::string::npos)
        return isExecutable(program);
    for (const std::string& d : pathList(environmentOr("PATH", "/usr/local/bin:/usr/bin:/bin")))
        if (isExecutable(d + "/" + program))
            return true;
    return false;
}

// The Exec line in words: blanks part them, double quotes hold a word with
// its blanks (a backslash keeps the next character).
std::vector<std::string> execWords(const std::string& exec)
{
    std::vector<std::string> out;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '\\' && i + 1 < exec.size())
                word += exec[++i];
            else if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                out.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        out.push_back(word);
    return out;
}

// A desktop entry's program: its name and its Exec line in words.
struct Entry {
    std::string name;
    std::vector<std::string> command;
};

// The desktop entry of an id ("org.gnome.Evince.desktop"): the first data
// folder that holds it, the id's dashes standing for subfolders there too.
std::optional<Entry> entryOf(const std::string& id, const std::string& mimeType, bool mustNameType)
{
    for (const std::string& d : dataFolders()) {
        std::vector<std::string> paths{d + "/applications/" + id};
        for (size_t at = id.find('-'); at != std::string::npos; at = id.find('-', at + 1)) {
            std::string sub = id;
            sub[at] = '/';
            paths.push_back(d + "/applications/" + sub);
        }
        for (const std::string& path : paths) {
            const auto g = desktopFile(path);
            if (!g)
                continue;
            const std::string group = "Desktop Entry";
            const std::string type = valueOf(*g, group, "Type");
            if ((!type.empty() && type != "Application") || valueOf(*g, group, "Hidden") == "true")
                return std::nullopt;
            const std::string tryExec = valueOf(*g, group, "TryExec");
            Entry p{valueOf(*g, group, "Name"), execWords(valueOf(*g, group, "Exec"))};
            if (p.command.empty() || !programThere(p.command[0]) || (!tryExec.empty() && !programThere(tryExec)))
                return std::nullopt;
            if (mustNameType) {
                const auto types = listOf(valueOf(*g, group, "MimeType"));
                if (std::find(types.begin(), types.end(), mimeType) == types.end())
                    return std::nullopt;
            }
            if (p.name.empty())
                p.name = id;
            return p;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Program> ProgramFor(const std::string& mimeType)
{
    const auto program = [](std::optional<Entry> e) {
        Program p;
        p.name = std::move(e->name);
        p.command_ = std::move(e->command);
        return p;
    };
    std::vector<Groups> lists;
    for (const std::string& path : mimeappsLists())
        if (auto g = desktopFile(path))
            lists.push_back(std::move(*g));
    // a default stands, whatever a later list removes
    for (const Groups& g : lists)
        for (const std::string& id : listOf(valueOf(g, "Default Applications", mimeType)))
            if (auto p = entryOf(id, mimeType, false))
                return program(p);
    std::set<std::string> removed;
    for (const Groups& g : lists) {
        for (const std::string& id : listOf(valueOf(g, "Added Associations", mimeType)))
            if (!removed.count(id))
                if (auto p = entryOf(id, mimeType, false))
                    return program(p);
        for (const std::string& id : listOf(valueOf(g, "Removed Associations", mimeType)))
            removed.insert(id);
    }
    // the programs whose entries name the type: the cache of each folder,
    // else its entries themselves
    for (const std::string& d : dataFolders()) {
        const std::string folder = d + "/applications";
        if (const auto cache = desktopFile(folder + "/mimeinfo.cache")) {
            for (const std::string& id : listOf(valueOf(*cache, "MIME Cache", mimeType)))
                if (!removed.count(id))
                    if (auto p = entryOf(id, mimeType, true))
                        return program(p);
            continue;
        }
        std::error_code ec;
        std::vector<std::string> ids;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".desktop")
                ids.push_back(it->path().filename().string());
        std::sort(ids.begin(), ids.end());
        for (const std::string& id : ids)
            if (!removed.count(id))
                if (auto p = entryOf(id, mimeType, true))
                    return program(p);
    }
    return std::nullopt;
}

ProgramLookup::ProgramLookup(const std::string& mimeType)
{
    if (logInstead("program-for " + mimeType)) {
        std::promise<std::optional<Program>> logged;
        logged.set_value(Program{});
        result_ = logged.get_future().share();
        return;
    }
    result_ = std::async(std::launch::async, [mimeType] { return ProgramFor(mimeType); }).share();
}

bool ProgramLookup::Ready() const
{
    return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<Program> ProgramLookup::Take()
{
    return result_.valid() ? result_.get() : std::nullopt;
}

bool OpenWith(const Program& program, const std::string& file)
{
    if (logInstead("open " + file))
        return true;
    // the field codes: the file for the file and address codes, the name
    // for %c, %% a percent sign; the rest go; no code: the file at the end
    std::vector<std::string> words;
    bool placed = false;
    for (const std::string& w : program.command_) {
        if (w == "%F" || w == "%U" || w == "%f" || w == "%u") {
            words.push_back(file);
            placed = true;
            continue;
        }
        if (w == "%i" || w == "%k")
            continue;
        std::string out;
        for (size_t i = 0; i < w.size(); ++i) {
            if (w[i] != '%' || i + 1 == w.size()) {
                out += w[i];
                continue;
            }
            const char code = w[++i];
            if (code == '%')
                out += '%';
            else if (code == 'c')
                out += program.name;
            else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                out += file;
                placed = true;
            }
        }
        words.push_back(out);
    }
    if (words.empty())
        return false;
    if (!placed)
        words.push_back(file);
    const std::string exe = words.front();
    words.erase(words.begin());
    const pid_t pid = spawnChild(exe, words);
    if (pid < 0)
        return false;
    collectLater(pid);
    return true;
}

std::string PathOf(KnownProgram program)
{
    switch (program) {
    case KnownProgram::Updater:
        // only the installed copy, never one in the user's program folder
        return InstalledDataFolder() + "/update.exe";
    case KnownProgram::ThisProgram: {
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/self/exe", ec).string();
    }
    case KnownProgram::Regtlib:
        return "regtlib";
    case KnownProgram::SoundPlayer:
        return "paplay";
    }
    return {};
}

namespace {
WaitResult shellStartAndWait(const std::string& program, const std::vector<std::string>& args, int timeoutMs);

// the request as logged; true when it is logged instead of carried out
bool logStart(const std::string& program, const std::vector<std::string>& args)
{
    std::string line = "start " + program;
    for (const auto& a : args)
        line += " " + a;
    return logInstead(line);
}
} // namespace

int Start(KnownProgram program, const std::vector<std::string>& args, bool wait)
{
    const std::string path = PathOf(program);
    if (logStart(path, args))
        return 0;
    return spawn(path, args, wait);
}

WaitResult StartAndWait(KnownProgram program, const std::vector<std::string>& args, int timeoutMs)
{
    const std::string path = PathOf(program);
    if (logStart(path, args))
        return {true, true, 0, 0};
    return shellStartAndWait(path, args, timeoutMs);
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
    // a trash folder that does not exist yet lies on its nearest parent's device
    FileAt at;
    while ((at = WhatLiesAt(path)).error != 0) {
        if (path == "/" || path.empty())
            return 0;
        path = parentOf(path);
    }
    return at.device;
}

// The top folder of the file system that holds `path` (its mount point).
std::string topFolder(const std::string& path, dev_t dev)
{
    std::string top = parentOf(path);
    while (top != "/") {
        const std::string up = parentOf(top);
        const FileAt at = WhatLiesAt(up);
        if (at.error != 0 || at.device != dev)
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
    const std::string shared = root + "/.Trash";
    const FileAt sharedAt = WhatLiesAt(shared);
    if (!sharedAt.linked && sharedAt.kind == FileKind::Folder && (sharedAt.mode & S_ISVTX) &&
        prepare(shared + "/" + uid, false))
        return shared + "/" + uid;
    const std::string own = root + "/.Trash-" + uid;
    if (prepare(own, false))
        if (const FileAt ownAt = WhatLiesAt(own); !ownAt.linked && ownAt.kind == FileKind::Folder && ownAt.owner == ::getuid())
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
        if (WhatLiesAt(trash + "/files/" + candidate).Taken())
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
    if (path.empty() || path.back() == '/')
        return failed(pathIn);
    const FileAt at = WhatLiesAt(path);
    if (!at.Taken()) {
        errno = at.error;
        return failed(pathIn);
    }
    // a link goes as itself: it lies on its folder's file system
    const dev_t device = at.linked ? WhatLiesAt(parentOf(path) + "/").device : at.device;
    std::string trash = homeTrash();
    std::string shown = path;
    if (deviceOf(trash) != device) {
        // entries of a file system's own trash name the file from its top
        const std::string top = topFolder(path, device);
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
        // the file stays: a second name for its bytes, or a copy of them; of
        // a link, the bytes of the file it leads to, which the save replaces
        const FileAt at = WhatLiesAt(path);
        const std::string& bytes = at.kind == FileKind::Regular ? at.path : path;
        std::error_code ec;
        if (::link(bytes.c_str(), into.c_str()) == 0 ||
            (std::filesystem::copy_file(bytes, into, ec) && !ec)) {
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
