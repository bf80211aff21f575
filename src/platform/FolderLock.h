#pragma once
// One running copy of the program per program folder: a write lock on a file
// in the folder, held until the process ends. The kernel lets go of it when
// the process dies in any way, so a killed copy leaves nothing to take over.
// The lock file is the user's alone (0600): nobody else can open it to lock
// it. A lock file of another user is no copy of this user's program: it is
// replaced where the folder lets the user, else the start is told whose it is.
#include <string>

namespace platform {

// The lock file of `folder`.
std::string FolderLockPath(const std::string& folder);

enum class FolderLockResult { Taken, HeldElsewhere, Failed };

// Takes the lock of `folder` for the rest of the process (a second call for
// the same folder answers Taken again). HeldElsewhere when another process
// holds it (`why` gets the name of its user when that is another user);
// Failed with the reason when the lock file cannot be had (a link at its
// name stays as it is, never followed nor replaced).
FolderLockResult LockFolder(const std::string& folder, std::string* why = nullptr);

// Lets go of the lock taken by LockFolder (a restart hands it on).
void UnlockFolder(const std::string& folder);

// The process holding the lock of `folder`, 0 when nobody does. For
// another process to ask: the holder itself would let go of its lock.
long FolderLockHolder(const std::string& folder);

} // namespace platform
