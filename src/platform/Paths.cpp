#include "platform/Paths.h"
#include "platform/FileAt.h"

#include "platform/TextFile.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string normaliseSeparators(std::string_view p)
{
    std::string s(p);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool ascii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The entry of folder `dir` whose name is `name` but for case (a name stored
// as UTF-8 also finds one named in Latin-1); empty when none. The entries are
// read into a buffer on the stack: a directory stream allocates tens of
// kilobytes for every name looked up. Out of line: the door check names it.
[[gnu::noinline]] std::string entryIgnoringCase(const fs::path& dir, const std::string& name)
{
    // a folder opened to read its names, never a file
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string found;
    alignas(dirent64) char buf[4096];
    for (ssize_t n; found.empty() && (n = ::getdents64(fd, buf, sizeof buf)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(buf + at);
            at += e->d_reclen;
            const std::string_view cand(e->d_name);
            if (cand == "." || cand == "..")
                continue;
            if (IEquals(cand, name) || (!ascii(cand) && IEquals(ToUtf8(cand), name))) {
                found = cand;
                break;
            }
        }
    ::close(fd);
    return found;
}
} // namespace

bool IEquals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

std::string ToLowerAscii(std::string_view s)
{
    std::string r(s);
    for (auto& c : r)
        c = AsciiLower(c);
    return r;
}

std::string ToUpperAscii(std::string_view s)
{
    std::string r(s);
    for (auto& c : r)
        c = AsciiUpper(c);
    return r;
}

std::string ProgramFolder()
{
    std::string home = env("TIRVO_HOME");
    if (home.empty()) {
        std::string xdg = env("XDG_DATA_HOME");
        if (xdg.empty())
            xdg = env("HOME") + "/.local/share";
        home = xdg + "/TIRVO2022";
    }
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

std::string ExecutableFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return ".";
    return exe.parent_path().string();
}

std::string InstalledDataFolder()
{
    std::string s = env("TIRVO_SHARE_DIR");
    if (!s.empty())
        return s;
    return (fs::path(ExecutableFolder()) / ".." / "share" / "TIRVO2022").lexically_normal().string();
}

std::string ResolveCase(std::string_view pathIn)
{
    std::string p = normaliseSeparators(pathIn);
    if (p.empty())
        return p;
    // a name that is there as written (every part then is) stays as it is,
    // without a look at each of its parts
    if (p.back() != '/' && p.find("//") == std::string::npos && WhatLiesAt(p).Taken())
        return p;
    // the deepest folder that is there as written is taken as it is: only
    // the parts below it are looked up
    size_t from = 0;
    if (p.back() != '/' && p.find("//") == std::string::npos)
        for (size_t cut = p.rfind('/'); cut != std::string::npos && cut > 0; cut = p.rfind('/', cut - 1))
            if (WhatLiesAt(p.substr(0, cut)).error == 0) {
                from = cut + 1;
                break;
            }
    fs::path in(from ? p.substr(from) : p);
    fs::path out = from ? fs::path(p.substr(0, from - 1)) : in.has_root_directory() ? fs::path("/") : fs::path();
    bool resolving = true;
    for (const auto& comp : in.relative_path()) {
        std::string name = comp.string();
        if (name.empty())
            continue;
        if (resolving && name != "." && name != "..") {
            fs::path dir = out.empty() ? fs::path(".") : out;
            if (WhatLiesAt((dir / name).string()).Taken()) {
                out /= name;
                continue;
            }
            if (std::string cand = entryIgnoringCase(dir, name); !cand.empty()) {
                out /= cand;
                continue;
            }
            resolving = false; // below a missing component nothing exists
        }
        out /= name;
    }
    return out.string();
}

std::string ProgPath(std::string_view relative)
{
    std::string rel = normaliseSeparators(relative);
    while (!rel.empty() && rel.front() == '/')
        rel.erase(0, 1);
    std::string base = ProgramFolder();
    if (rel.empty())
        return base;
    // the program folder itself is taken as given; only what lies below it is
    // resolved
    std::string joined = ResolveCase(rel.empty() ? std::string() : (base + "/" + rel));
    return joined;
}

std::string StoredPath(std::string_view path)
{
    const std::string p = normaliseSeparators(path);
    const std::string base = ProgramFolder();
    if (p.empty() || base.empty() || base == "/")
        return p;
    if (p == base || p == base + "/")
        return "./";
    if (p.size() > base.size() + 1 && p.compare(0, base.size(), base) == 0 && p[base.size()] == '/') {
        std::string rel = p.substr(base.size() + 1);
        while (!rel.empty() && rel.front() == '/')
            rel.erase(0, 1);
        return rel.empty() ? std::string("./") : rel;
    }
    return p;
}

namespace {
// An absolute path an older version kept of the program folder it ran in:
// the same path in this program folder. The old folder is the part before a
// component that names a folder of this program folder ("Makro" of
// ".../Makro/MAIN.mak"), taken only where it was a program folder (it holds
// an "INI" folder), or where the old file is gone and this folder has it;
// the first such part counts. Any other path stays as it is.
std::string pathsOfMovedFolder(const std::string& path)
{
    const std::string base = ProgramFolder();
    if (base.empty() || base == "/" || path.rfind(base + "/", 0) == 0)
        return path;
    const bool oldThere = WhatLiesAt(path).Taken();
    for (size_t at = path.find('/', 1); at != std::string::npos && at + 1 < path.size(); at = path.find('/', at + 1)) {
        const size_t end = path.find('/', at + 1);
        if (end == std::string::npos)
            break;   // the last component is the file itself
        const std::string_view part = std::string_view(path).substr(at + 1, end - at - 1);
        const std::string here = ResolveCase(base + "/" + std::string(part));
        if (part.empty() || WhatLiesAt(here).kind != FileKind::Folder)
            continue;
        const std::string oldFolder = path.substr(0, at);
        const std::string moved = ResolveCase(base + path.substr(at));
        if (WhatLiesAt(ResolveCase(oldFolder + "/INI")).kind == FileKind::Folder || (!oldThere && WhatLiesAt(moved).Taken()))
            return moved;
    }
    return path;
}
} // namespace

std::string FromStoredPath(std::string_view stored)
{
    std::string s(stored);
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return s;
    if (s[first] == '/') {
        std::string moved = pathsOfMovedFolder(s.substr(first));
        return moved == s.substr(first) ? s : moved;
    }
    // absolute on the system the settings came from ("C:\...")
    if (s[first] == '\\' || (s.size() > first + 1 && s[first + 1] == ':'))
        return s;
    std::string rel = normaliseSeparators(std::string_view(s).substr(first));
    while (rel.rfind("./", 0) == 0)
        rel.erase(0, 2);
    const bool folder = rel.empty() || rel.back() == '/';
    std::string out = rel.empty() ? ProgramFolder() : ProgPath(rel);
    if (folder && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

std::string ReplaceExtension(std::string_view path, std::string_view newExt)
{
    std::string p(path);
    size_t slash = p.find_last_of("/\\");
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = p.find_last_of('.');
    std::string result;
    if (dot == std::string::npos || dot < nameStart || dot == nameStart)
        result = p + std::string(newExt);
    else
        result = p.substr(0, dot) + std::string(newExt);
    if (result == p)
        result = p + std::string(newExt);
    return result;
}

std::string FileNamePart(std::string_view path)
{
    const size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

bool HasExtension(std::string_view path, std::string_view ext)
{
    if (path.size() < ext.size())
        return false;
    return IEquals(path.substr(path.size() - ext.size()), ext);
}

std::string WithExtension(std::string_view name, std::string_view ext)
{
    std::string result(name);
    if (!HasExtension(name, ext))
        result += ext;
    return result;
}

bool EnsureFolder(const std::string& path, int* err)
{
    std::error_code made;
    fs::create_directories(path, made);
    const FileAt at = WhatLiesAt(path);
    if (at.kind == FileKind::Folder)
        return true;
    if (err)
        *err = made ? made.value() : (at.error ? at.error : ENOTDIR);
    return false;
}

} // namespace platform
