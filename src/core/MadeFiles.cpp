#include "core/MadeFiles.h"

#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <mutex>

namespace MadeFiles {

namespace {

constexpr std::array<std::string_view, 13> kMadeFilesEndings = {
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
}

void Note(const std::string& path, bool complete)
{
    if (!IsSideName(path))
        return;
    const std::string identity = MadeFilesIdentity(path, complete);
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty() || identity.empty())
        return;
    platform::profile::CallerReports quiet;   // a note not written leaves the file to the user
    platform::profile::WriteString(kMadeFilesSection, MadeFilesKey(path), identity, g_madeFilesRegister);
}

bool ByProgram(const std::string& path)
{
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

void Forget(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty())
        return;
    platform::profile::CallerReports quiet;
    platform::profile::WriteString(kMadeFilesSection, MadeFilesKey(path), std::nullopt, g_madeFilesRegister);
}

} // namespace MadeFiles
