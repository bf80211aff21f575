/*
 * Chooses and recognises the hidden file names under which the program keeps lists in a folder.
 * Name tries numbered names until one is free or held by a file MadeFiles knows as the program's,
 * so Note has to be called for a written list if a later Name is to take it again. IsWorkList goes
 * by the name alone and does not look at the disk.
 */
#include "core/WorkLists.h"
#include "platform/FileAt.h"

#include "core/MadeFiles.h"

#include <sys/stat.h>

#include <string_view>

namespace WorkLists {

namespace {

constexpr std::string_view kWorkListHead = ".TIRVO-";
constexpr std::string_view kWorkListEnding = ".qx$";

bool WorkListThere(const std::string& path)
{
    return platform::WhatLiesAt(path).Taken();
}

} // namespace

std::string Name(const std::string& folderIn, const std::string& purpose)
{
    // An empty folder gets no slash, as that would turn a relative name into one at the root.
    std::string folder = folderIn;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    for (int i = 1;; ++i) {
        std::string p = folder;
        p.append(kWorkListHead).append(purpose);
        if (i > 1)
            p += "-" + std::to_string(i);
        p.append(kWorkListEnding);
        // At 1000 the search ends and that name is returned whatever lies there, so the loop is
        // bounded.
        if (!WorkListThere(p) || MadeFiles::ByProgram(p) || i >= 1000)
            return p;
    }
}

bool IsWorkList(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    // The strict length test asks for at least one character of purpose and keeps head and ending
    // from overlapping: ".TIRVO-.qx$" is no work list.
    return name.size() > kWorkListHead.size() + kWorkListEnding.size() && name.substr(0, kWorkListHead.size()) == kWorkListHead &&
           name.substr(name.size() - kWorkListEnding.size()) == kWorkListEnding;
}

void Note(const std::string& path)
{
    MadeFiles::Note(path, false);
}

} // namespace WorkLists
