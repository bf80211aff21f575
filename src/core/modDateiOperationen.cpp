#include "core/modDateiOperationen.h"

#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/shell.h"

#include <cctype>
#include <climits>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace modDateiOperationen {

namespace {

bool hasWildcard(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

// Case-insensitive match of "*" and "?" patterns.
bool wildMatch(std::string_view pat, std::string_view name)
{
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto eq = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || eq(pat[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pat.size() && pat[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*')
        ++p;
    return p == pat.size();
}

// The regular files a path names: the file itself, or every match of a
// pattern in its folder.
std::vector<fs::path> matchingFiles(const std::string& path)
{
    std::vector<fs::path> out;
    if (path.empty())
        return out;
    std::string resolved = platform::ResolveCase(path);
    fs::path p(resolved);
    std::error_code ec;
    std::string name = p.filename().string();
    if (!hasWildcard(name)) {
        if (fs::is_regular_file(p, ec))
            out.push_back(p);
        return out;
    }
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && wildMatch(name, it->path().filename().string()))
            out.push_back(it->path());
    return out;
}

} // namespace

int32_t ShellDeleteFile(std::string path, bool allowUndo, bool confirm)
{
    while (!path.empty() && path.back() == '\0')
        path.pop_back();
    auto files = matchingFiles(path);
    if (files.empty())
        return kDeleteNotFound;
    if (confirm) {
        platform::modal::MessageRequest req;
        req.title = "Datei löschen";
        req.prompt = (files.size() == 1 ? "Möchten Sie \"" + files.front().filename().string() + "\""
                                        : "Möchten Sie diese " + std::to_string(files.size()) + " Dateien") +
                     (allowUndo ? " wirklich in den Papierkorb verschieben?" : " wirklich endgültig löschen?");
        req.buttons = 4 + 48;
        if (platform::modal::ShowMessage(req).result != platform::modal::IDYES)
            return kDeleteCancelled;
    }
    int32_t result = 0;
    for (const auto& f : files) {
        bool ok;
        if (allowUndo) {
            ok = platform::shell::MoveToTrash(f.string());
        } else {
            std::error_code ec;
            ok = fs::remove(f, ec) && !ec;
        }
        if (!ok)
            result = kDeleteFailed;
    }
    return result;
}

bool FileExists(const std::string& path)
{
    return !matchingFiles(path).empty();
}

int32_t GetFileLength(const std::string& path)
{
    if (path.empty())
        return -1;
    std::error_code ec;
    fs::path p(platform::ResolveCase(path));
    if (!fs::is_regular_file(p, ec))
        return -1;
    auto size = fs::file_size(p, ec);
    if (ec || size > static_cast<uintmax_t>(INT32_MAX))
        return -1;
    return static_cast<int32_t>(size);
}

std::string ReadTextFile(const std::string& path, std::string* error)
{
    auto files = matchingFiles(path);
    if (files.empty())
        return {};
    auto text = platform::ReadTextFile(files.front().string());
    if (!text) {
        if (error)
            *error = "Die Datei " + files.front().string() + " kann nicht gelesen werden.";
        return {};
    }
    return *text;
}

} // namespace modDateiOperationen
