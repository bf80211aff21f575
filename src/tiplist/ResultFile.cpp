// The part of the result door that shows no box: Qt-free modules remove
// their own results through it.
#include "tiplist/ResultFile.h"

#include "core/MadeFiles.h"

namespace tiplist {

std::string ResultFile::Resolved(const std::string& path)
{
    return SaveOnName::Resolved(path);
}

void ResultFile::Remove(const std::string& path)
{
    if (!path.empty())
        MadeFiles::RemoveOwn(path);
}

} // namespace tiplist
