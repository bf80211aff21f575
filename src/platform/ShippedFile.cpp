/*
 * Returns a file's path in the program folder, copying it there from the installed data when no
 * regular file lies at the target.
 */
#include "platform/ShippedFile.h"

#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <filesystem>

namespace platform {

std::string ProvideShippedFile(std::string_view relative)
{
    namespace fs = std::filesystem;
    const std::string target = ProgPath(relative);
    if (WhatLiesAt(target).kind == FileKind::Regular)
        return target;
    const std::string shipped = InstalledDataFolder() + "/" + std::string(relative);
    // Folders are made only once a shipped file is found, and before the copy needs them.
    if (WhatLiesAt(shipped).kind != FileKind::Regular || !EnsureFolder(fs::path(target).parent_path().string())
        || !CopyFileAtomic(shipped, target))
        return {};
    return target;
}

} // namespace platform
