#include "analysis/ResultFile.h"

#include "core/FileErrorBox.h"
#include "core/MadeFiles.h"
#include "core/SaveOnName.h"
#include "platform/shell.h"
#include "tiplist/Entries.h"

#include <cerrno>

namespace analysis::ResultFile {

bool MayWrite(const std::string& path, const std::string& title)
{
    if (path.empty() || MadeFiles::MayReplace(path))
        return true;
    const SaveOnName::Kind kind;
    const SaveOnName::Target t = SaveOnName::Decide(path, kind);
    if (!tiplist::entries::MayWrite(t, kind, title))
        return false;
    std::string why;
    errno = 0;
    if (!platform::shell::MoveToTrash(path, &why)) {
        const int err = errno;
        FileErrorBox::Show(title, path, err, err != 0 ? std::string() : why);
        return false;
    }
    return true;
}

void Remove(const std::string& path)
{
    if (!path.empty())
        MadeFiles::RemoveUnlessForeign(path);
}

} // namespace analysis::ResultFile
