#include "core/MadeFiles.h"

#include "core/TipListSides.h"
#include "core/WorkLists.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>

namespace MadeFiles {

namespace {

// the side names of lists (TipListSides) and, for the clean-up of earlier
// versions' notes, the endings those gave in place of the list's; what is
// noted now goes by the name's rule (a list's side, a work list) or by the
// writer's announcement
constexpr std::array<std::string_view, 22> kMadeFilesEndings = {
    TipListSides::kBak, TipListSides::kIn0, TipListSides::kRst, TipListSides::kFlt, TipListSides::kTmp,
    TipListSides::kMix, TipListSides::kStr, TipListSides::kJrn, TipListSides::kZur,
    ".bak", ".in0", ".rst", ".flt", ".tmp", ".mix", ".str", ".$$$", ".lst", ".taf", ".hit", ".qx$", ".new"};
constexpr const char* kMadeFilesSection = "Dateien";

std::mutex g_madeFilesMutex;
std::string g_madeFilesRegister;
// results announced by their writers (Expect): how many writers wait for the
// name, and whether a finished file took it since
struct MadeFilesExpected {
    int writers = 0;
    bool taken = false;
};
std::map<std::string, MadeFilesExpected> g_madeFilesExpected;
// set while this thread writes the note itself: the note's own file is no
// file the program makes for anyone
thread_local bool t_madeFilesWriting = false;
struct MadeFilesWriting {
    MadeFilesWriting() { t_madeFilesWriting = true; }
    ~MadeFilesWriting() { t_madeFilesWriting = false; }
};

// "F inode size mtime-ns" for a finished file, "W inode" for a work file;
// "" when the file cannot be looked at.
std::string MadeFilesIdentity(const std::string& path, bool complete)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const std::string ino = std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
                            std::to_string(static_cast<unsigned long long>(st.st_ino));
    if (!complete)
        return "W " + ino;
    const long long ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return "F " + ino + " " + std::to_string(static_cast<long long>(st.st_size)) + " " + std::to_string(ns);
}

// The path as a key the INI file keeps as it is: the characters INI syntax
// or trimming would take are written as %XX.
std::string MadeFilesKey(const std::string& pathIn)
{
    // one key for every spelling of the folder (a link, "//", "..")
    std::error_code ec;
    const std::filesystem::path given(pathIn);
    const std::filesystem::path folder = std::filesystem::weakly_canonical(given.parent_path(), ec);
    const std::string path = ec ? pathIn : (folder / given.filename()).string();
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string key;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || c == '%' || c == '=' || c == '[' || c == ']' || c == ';') {
            key += '%';
            key += kHex[u >> 4];
            key += kHex[u & 15];
        } else {
            key += c;
        }
    }
    return key;
}

// The path a key stands for.
std::string MadeFilesPath(const std::string& key)
{
    std::string path;
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '%' && i + 2 < key.size() && std::isxdigit(static_cast<unsigned char>(key[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(key[i + 2]))) {
            path += static_cast<char>(std::stoi(key.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += key[i];
        }
    }
    return path;
}

// a side name of a list holding a file the program did not make
bool MadeFilesKeep(const std::string& path)
{
    try {
        return !TipListSides::ListOfSide(path).empty() && Foreign(path);
    } catch (...) {
        return true;
    }
}

// the name a work file stands for ("<target>.~wrk"), or the name itself
std::string MadeFilesTargetOf(const std::string& path, bool complete)
{
    const std::string suffix = platform::WorkFile::PathFor("");
    if (!complete && path.size() > suffix.size() && path.ends_with(suffix))
        return path.substr(0, path.size() - suffix.size());
    return path;
}

// Whether the program writes `name` as its own: a list's side name, a work
// list, a result its writer announced, or a name the note knows already.
bool MadeFilesOwnName(const std::string& name, bool complete)
{
    if (!TipListSides::ListOfSide(name).empty() || WorkLists::IsWorkList(name))
        return true;
    const std::string key = MadeFilesKey(name);
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    if (auto it = g_madeFilesExpected.find(key); it != g_madeFilesExpected.end()) {
        if (complete)
            it->second.taken = true;
        return true;
    }
    return !g_madeFilesRegister.empty() &&
           !platform::profile::GetString(kMadeFilesSection, key, "", g_madeFilesRegister, 256).empty();
}

void MadeFilesNoteAs(const std::string& path, bool complete);

void MadeFilesHook(const std::string& path, bool complete)
{
    try {
        Note(path, complete);
    } catch (...) {
        // a note that cannot be taken leaves the file to the user
    }
}

} // namespace

std::span<const std::string_view> SideEndings()
{
    return kMadeFilesEndings;
}

void Watch(const std::string& registerFile)
{
    {
        std::lock_guard<std::mutex> lock(g_madeFilesMutex);
        g_madeFilesRegister = registerFile;
    }
    platform::SetMadeFileHook(&MadeFilesHook);
    platform::SetKeepHook(registerFile.empty() ? nullptr : &MadeFilesKeep);
}

namespace {

void MadeFilesWrite(const std::string& name, const std::string& identity)
{
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty() || identity.empty())
        return;
    platform::profile::CallerReports quiet;   // a note not written leaves the file to the user
    const MadeFilesWriting writing;
    platform::profile::WriteString(kMadeFilesSection, MadeFilesKey(name), identity, g_madeFilesRegister);
}

} // namespace

void Note(const std::string& path, bool complete)
{
    if (t_madeFilesWriting)
        return;
    if (MadeFilesOwnName(MadeFilesTargetOf(path, complete), complete))
        MadeFilesNoteAs(path, complete);
}

namespace {

void MadeFilesNoteAs(const std::string& path, bool complete)
{
    // a work file's target is known by the work file's inode from its start:
    // the rename keeps it, so a kill between the rename and the note of the
    // complete file leaves a file the program still knows
    const std::string name = MadeFilesTargetOf(path, complete);
    std::string identity = MadeFilesIdentity(path, complete);
    // a work file for a file the program made there: that file stays its own
    // until the work file takes its place (a kill in between leaves both)
    if (!complete && name != path && !identity.empty() && ByProgram(name)) {
        // the one of its notes that matches it now: the note stays short
        const std::string ganz = MadeFilesIdentity(name, true), arbeit = MadeFilesIdentity(name, false);
        std::string noted;
        {
            std::lock_guard<std::mutex> lock(g_madeFilesMutex);
            if (!g_madeFilesRegister.empty())
                noted = platform::profile::GetString(kMadeFilesSection, MadeFilesKey(name), "", g_madeFilesRegister, 256);
        }
        const std::string alt = (";" + noted + ";").find(";" + ganz + ";") != std::string::npos ? ganz : arbeit;
        identity = alt + ";" + identity;
    }
    MadeFilesWrite(name, identity);
}

} // namespace

void Expect(const std::string& path)
{
    const std::string key = MadeFilesKey(path);
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    ++g_madeFilesExpected[key].writers;
}

bool Unexpect(const std::string& path)
{
    const std::string key = MadeFilesKey(path);
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    const auto it = g_madeFilesExpected.find(key);
    if (it == g_madeFilesExpected.end())
        return false;
    const bool taken = it->second.taken;
    if (--it->second.writers <= 0)
        g_madeFilesExpected.erase(it);
    return taken;
}

void NoteWork(const std::string& workPath)
{
    if (workPath.ends_with(platform::WorkFile::PathFor("")))
        MadeFilesWrite(workPath, MadeFilesIdentity(workPath, false));
}

bool IsWorkFileOf(const std::string& path)
{
    const std::string now = MadeFilesIdentity(platform::WorkFile::PathFor(path), false);
    if (now.empty())
        return false;
    // a file the user put at the name makes the note stale: an inode it
    // names may since belong to a file of the user's
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !ByProgram(path))
        return false;
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty())
        return false;
    const std::string noted =
        platform::profile::GetString(kMadeFilesSection, MadeFilesKey(path), "", g_madeFilesRegister, 256);
    return (";" + noted + ";").find(";" + now + ";") != std::string::npos;
}

std::vector<std::string> NotedPaths()
{
    std::vector<std::string> keys;
    {
        std::lock_guard<std::mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return {};
        keys = platform::profile::SectionKeys(kMadeFilesSection, g_madeFilesRegister);
    }
    std::vector<std::string> paths;
    for (const std::string& k : keys)
        paths.push_back(MadeFilesPath(k));
    return paths;
}

bool RemoveUnlessForeign(const std::string& path)
{
    if (Foreign(path))
        return false;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return false;
    Forget(path);
    return true;
}

bool ByProgram(const std::string& path)
{
    // a kill between making a side file and noting it leaves it empty: at a
    // name of the program's own ending it holds nothing anyone could lose
    struct stat st;
    if (!TipListSides::ListOfSide(path).empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size == 0)
        return true;
    std::string noted;
    {
        std::lock_guard<std::mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return false;
        noted = platform::profile::GetString(kMadeFilesSection, MadeFilesKey(path), "", g_madeFilesRegister, 256);
    }
    // the file there, or the work file that replaces it (";" between them)
    for (size_t at = 0; at < noted.size();) {
        const size_t end = std::min(noted.find(';', at), noted.size());
        const std::string one = noted.substr(at, end - at);
        at = end + 1;
        if (one.empty())
            continue;
        // a work file grows after its note: its inode tells it
        const std::string now = MadeFilesIdentity(path, one.front() == 'F');
        if (!now.empty() && now == one)
            return true;
    }
    return false;
}

bool Complete(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::string noted;
    {
        std::lock_guard<std::mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return true;
        noted = platform::profile::GetString(kMadeFilesSection, MadeFilesKey(path), "", g_madeFilesRegister, 256);
    }
    return !noted.empty() && noted.front() == 'F' && MadeFilesIdentity(path, true) == noted;
}

bool Foreign(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return false;
    }
    return !ByProgram(path);
}

bool Remove(const std::string& path)
{
    if (!ByProgram(path))
        return false;
    if (::unlink(path.c_str()) != 0)
        return false;
    Forget(path);
    return true;
}

bool MayReplace(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return !Foreign(path);
}

namespace {

// Remove() for a leftover of a killed run, unless another running copy
// still writes it (holds its lock).
bool MadeFilesRemoveUnheld(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && Remove(path);
    ::close(fd);
    return removed;
}

} // namespace

std::vector<std::string> RemoveLeftoverWork(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e) || it->is_symlink(e))
            continue;
        const std::string p = it->path().string();
        const bool work = p.ends_with(TipListSides::kFlt) || p.ends_with(TipListSides::kTmp) ||
                          p.ends_with(TipListSides::kMix) || p.ends_with(TipListSides::kStr);
        if (!work || !ByProgram(p))
            continue;
        // a change a journal completes may still need it
        if (fs::exists(TipListSides::ListOfSide(p) + std::string(TipListSides::kJrn), e))
            continue;
        if (MadeFilesRemoveUnheld(p))
            removed.push_back(p);
    }
    return removed;
}

std::vector<std::string> RemoveNotedWork()
{
    std::string ini;
    {
        std::lock_guard<std::mutex> lock(g_madeFilesMutex);
        ini = g_madeFilesRegister;
    }
    std::vector<std::string> removed;
    if (ini.empty())
        return removed;
    const std::string ending = platform::WorkFile::PathFor("");
    for (const std::string& key : platform::profile::SectionKeys(kMadeFilesSection, ini)) {
        const std::string path = MadeFilesPath(key);
        if (!path.ends_with(ending) ||
            platform::profile::GetString(kMadeFilesSection, key, "", ini, 256).rfind("W ", 0) != 0)
            continue;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                Forget(path);
            continue;
        }
        if (MadeFilesRemoveUnheld(path))
            removed.push_back(path);
    }
    return removed;
}

void Forget(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty())
        return;
    platform::profile::CallerReports quiet;
    const MadeFilesWriting writing;
    platform::profile::WriteString(kMadeFilesSection, MadeFilesKey(path), std::nullopt, g_madeFilesRegister);
}

} // namespace MadeFiles
