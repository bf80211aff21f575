#include "core/WorkLists.h"

#include "core/MadeFiles.h"
#include "platform/WorkFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

namespace WorkLists {

namespace {

constexpr std::string_view kWorkListHead = ".TIRVO-";
constexpr std::string_view kWorkListEnding = ".qx$";

bool WorkListThere(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

std::string Name(const std::string& folderIn, const std::string& purpose)
{
    std::string folder = folderIn;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    for (int i = 1;; ++i) {
        std::string p = folder;
        p.append(kWorkListHead).append(purpose);
        if (i > 1)
            p += "-" + std::to_string(i);
        p.append(kWorkListEnding);
        if (!WorkListThere(p) || MadeFiles::ByProgram(p) || i >= 1000)
            return p;
    }
}

bool IsWorkList(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    return name.size() > kWorkListHead.size() + kWorkListEnding.size() && name.substr(0, kWorkListHead.size()) == kWorkListHead &&
           name.substr(name.size() - kWorkListEnding.size()) == kWorkListEnding;
}

void Note(const std::string& path)
{
    MadeFiles::Note(path, false);
}

bool Remove(const std::string& path)
{
    if (path.empty() || !WorkListThere(path))
        return true;
    if (!MadeFiles::ByProgram(path))
        return false;
    if (::unlink(path.c_str()) != 0)
        return false;
    MadeFiles::Forget(path);
    return true;
}

std::vector<std::string> RemoveLeftover(const std::string& folder)
{
    std::vector<std::string> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string p = it->path().string();
        if (IsWorkList(p) && MadeFiles::ByProgram(p) && Remove(p))
            removed.push_back(p);
    }
    return removed;
}

std::vector<std::string> RemoveLeftovers()
{
    std::vector<std::string> removed;
    for (const std::string& p : MadeFiles::NotedPaths()) {
        if (!IsWorkList(p))
            continue;
        // the work file of a list being written when the run was killed
        const std::string work = platform::WorkFile::PathFor(p);
        if (MadeFiles::IsWorkFileOf(p) && ::unlink(work.c_str()) == 0)
            removed.push_back(work);
        if (!WorkListThere(p))
            MadeFiles::Forget(p);
        else if (Remove(p))
            removed.push_back(p);
    }
    return removed;
}

} // namespace WorkLists
