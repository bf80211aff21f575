#pragma once
// The mounted volumes as a file manager names them, for drive boxes: a kind
// (with its picture key), the label part and the mount point, which stands
// where a drive letter would: "Daten (/mnt/daten)", "Wechseldatenträger
// (/media/stick)", "Daten auf "Filesrv" (/mnt/netz)", "(/)".
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class DriveKind { Removable, Fixed, Remote, CdRom };

struct DriveEntry {
    DriveKind kind = DriveKind::Fixed;
    std::string text;        // label part, " (", mount point, ")"; leading blanks removed
    std::string pictureKey;  // "disk", "harddisk", "netdrive", "cd"
    std::string tag;         // the mount point
};

// What the entries need to know of a block device; tests give their own.
struct VolumeFacts {
    std::function<std::string(const std::string& device)> label;  // "" without one
    std::function<bool(const std::string& device)> removable;
};
VolumeFacts SystemVolumeFacts();

// The volumes of MountedVolumes(mountsText), "/" first.
std::vector<DriveEntry> DriveEntries(const std::string& mountsText, const VolumeFacts& facts);
std::vector<DriveEntry> DriveEntries();

// A volume label as shown: first character upper case, the rest lower,
// trimmed ("DATEN" -> "Daten").
std::string LabelText(const std::string& label);
// The network name of a share: "//server/share" or "server:/share" give
// share + " auf " + quoted server ("Daten auf \"Filesrv\""); a name without
// a share part loses only its leading slashes.
std::string NetworkName(const std::string& device);

} // namespace platform
