#pragma once
// The mounted volumes, for drive lists: "/" first, then the mount points of
// real file systems (disks, removable media, network shares) in name order.
// Pseudo file systems and the system's own trees (/proc, /sys, /dev, /run
// except /run/media) are left out.
#include <string>
#include <vector>

namespace platform {

// From the text of a mounts table (lines "device mountpoint type options ...",
// blanks in names written as \040).
std::vector<std::string> MountedVolumes(const std::string& mountsText);
// A field of a mounts table or a name under /dev/disk: the octal escapes
// (\040) and the hex escapes (\x20) decoded.
std::string UnescapeMountField(const std::string& s);
// path is root itself or lies below it.
bool PathUnder(const std::string& path, const std::string& root);
// From /proc/self/mounts; "/" alone when it cannot be read.
std::vector<std::string> MountedVolumes();

} // namespace platform
