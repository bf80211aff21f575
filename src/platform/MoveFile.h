#pragma once
// Putting a file the program made (a work list, a finished result) in its
// place in a user's folder. A rename where the folder is on the same file
// system; where it is not, the bytes are copied through a work file beside
// the target, flushed and renamed over it, and the source removed after.
// Either way the target name shows the old file or the whole new one.
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Moves `from` onto `to` (an old `to` is replaced). False with a reason and
// the system error (ENOSPC for a full disk, so the box can say so); `from`
// then stays and `to` is as it was.
bool MoveMadeFile(const std::string& from, const std::string& to, std::string* error = nullptr, int* err = nullptr);

// The same without replacing: false with EEXIST when `to` is there.
bool MoveMadeFileNew(const std::string& from, const std::string& to, std::string* error = nullptr,
                     int* err = nullptr);

// Copies each (from, to) pair through a work file beside its target (in the
// kernel where it can); no target is replaced before every copy is complete
// and flushed. False with a reason and the system error of the first failure.
bool CopyIntoPlace(const std::vector<std::pair<std::string, std::string>>& fromTo, std::string* error = nullptr,
                   int* err = nullptr);

} // namespace platform
