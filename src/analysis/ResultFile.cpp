/*
 * Deletes a result file, leaving foreign files alone and ignoring empty paths.
 */
#include "analysis/ResultFile.h"

#include "core/MadeFiles.h"

namespace analysis::ResultFile {

void Remove(const std::string& path)
{
    if (!path.empty())
        MadeFiles::RemoveUnlessForeign(path);
}

} // namespace analysis::ResultFile
