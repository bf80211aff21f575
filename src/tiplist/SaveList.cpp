/*
 * Saves new rows onto a list name that may already be taken. The Replacing guard is set up first
 * and ends the save if it reports a problem. Document's Rewrite then runs the caller's write, and
 * the guard's Done is called only when that succeeded.
 */
#include "tiplist/SaveList.h"

#include <unistd.h>

namespace tiplist {

Saved SaveListRows(const SaveOnName::Target& target,
                   const std::function<bool(const std::string& list, std::string* error)>& write)
{
    Saved s;
    s.file = target.path;
    SaveOnName::Replacing replacing(target);
    if (!replacing.ok()) {
        s.file = replacing.file();
        s.error = replacing.error();
        return s;
    }
    const auto r = Document::Instance().Rewrite(target.path, {[&](const std::string& list, std::string* error) {
                                                                   if (!write(list, error))
                                                                       return false;
                                                                   // only after a successful write: when it fails, the
                                                                   // companion of the old rows is still there
                                                                   if (!target.companion.empty())
                                                                       ::unlink(target.companion.c_str());
                                                                   return true;
                                                               },
                                                               false, Document::Counts::Unknown});
    s.ok = r.ok;
    s.error = r.error;
    if (s.ok)
        replacing.Done();
    return s;
}

} // namespace tiplist
