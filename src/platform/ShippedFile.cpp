#include "platform/ShippedFile.h"

#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <filesystem>

namespace platform {

std::string ProvideShippedFile(std::string_view relative)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string target = ProgPath(relative);
    if (fs::is_regular_file(target, ec))
        return target;
    const std::string shipped = InstalledDataFolder() + "/" + std::string(relative);
    if (!fs::is_regular_file(shipped, ec) || !EnsureFolder(fs::path(target).parent_path().string())
        || !CopyFileAtomic(shipped, target))
        return {};
    return target;
}

} // namespace platform
