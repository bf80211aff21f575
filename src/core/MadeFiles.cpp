#include "core/MadeFiles.h"

#include "core/TipListSides.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <mutex>

namespace MadeFiles {

namespace {

// the side names of lists (TipListSides) and, for the clean-up of earlier
// versions' notes, the endings those gave in place of the list's
constexpr std::array<std::string_view, 21> kMadeFilesEndings = {
    TipListSides::kBak, TipListSides::kIn0, TipListSides::kRst, TipListSides::kFlt, TipListSides::kTmp,
    TipListSides::kMix, TipListSides::kStr, TipListSides::kJrn,
    ".bak", ".in0", ".rst", ".flt", ".tmp", ".mix", ".str", ".$$$", ".lst", ".taf", ".hit", ".qx$", ".new"};
constexpr const char* kMadeFilesSection = "Dateien";

std::mutex g_madeFilesMutex;
std::string g_madeFilesRegister;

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

// a side name of a list holding a file the program did not make
bool MadeFilesKeep(const std::string& path)
{
    try {
        return !TipListSides::ListOfSide(path).empty() && Foreign(path);
    } catch (...) {
        return true;
    }
}

void MadeFilesNoteAs(const std::string& name, const std::string& path, bool complete)
{
    const std::string identity = MadeFilesIdentity(path, complete);
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty() || identity.empty())
        return;
    platform::profile::CallerReports quiet;   // a note not written leaves the file to the user
    platform::profile::WriteString(kMadeFilesSection, MadeFilesKey(name), identity, g_madeFilesRegister);
}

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

bool IsSideName(std::string_view name)
{
    for (std::string_view e : kMadeFilesEndings)
        if (name.size() > e.size() && name.substr(name.size() - e.size()) == e)
            return true;
    return false;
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

void Note(const std::string& path, bool complete)
{
    // a work file's target is known by the work file's inode from its start:
    // the rename keeps it, so a kill between the rename and the note of the
    // complete file leaves a file the program still knows
    const std::string suffix = platform::WorkFile::PathFor("");
    std::string name = path;
    if (!complete && name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    if (!IsSideName(name))
        return;
    MadeFilesNoteAs(name, path, complete);
}

void NoteResult(const std::string& path)
{
    MadeFilesNoteAs(path, path, true);
}

bool MayReplace(const std::string& path)
{
    return !Foreign(path);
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
    if (noted.empty())
        return false;
    const bool complete = noted.front() == 'F';
    const std::string now = MadeFilesIdentity(path, complete);
    if (complete)
        return now == noted;
    // a work file grows after its note: its inode tells it
    return !now.empty() && now == noted;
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
        const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // another running copy still writes it
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && Remove(p))
            removed.push_back(p);
        ::close(fd);
    }
    return removed;
}

void Forget(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty())
        return;
    platform::profile::CallerReports quiet;
    platform::profile::WriteString(kMadeFilesSection, MadeFilesKey(path), std::nullopt, g_madeFilesRegister);
}

} // namespace MadeFiles
