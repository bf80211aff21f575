/*
 * Turns the text of a mounts table into a list of mount points. The overload without arguments
 * reads the live table and hands its text to the parsing one, which splits each line, decodes the
 * mount point, and drops it by path first and by device or type second. No state is kept between
 * calls.
 */
#include "platform/Volumes.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace platform {

namespace {

bool EchtesDateisystem(const std::string& device, const std::string& type)
{
    static const std::set<std::string> typen = {"ext2", "ext3", "ext4", "xfs", "btrfs", "vfat", "exfat", "ntfs",
                                                "ntfs3", "fuseblk", "nfs", "nfs4", "cifs", "smb3", "iso9660",
                                                "udf", "zfs", "f2fs", "hfsplus", "jfs", "reiserfs", "9p"};
    // Either test is enough: a /dev/ device counts even with an unlisted type, while a share or
    // pool without such a path needs its type in the set.
    return typen.count(type) > 0 || device.rfind("/dev/", 0) == 0;
}

} // namespace

std::string UnescapeMountField(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // All three digits must be there, otherwise the backslash is kept as it stands. "\040"
        // gives 0*64 + 4*8 + 0 = 32, a blank.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7' && s[i + 2] >= '0' &&
            s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool PathUnder(const std::string& path, const std::string& root)
{
    // The added slash keeps "/devices" from counting as below "/dev"; root must come without a
    // trailing one.
    return path == root || path.rfind(root + "/", 0) == 0;
}

std::vector<std::string> MountedVolumes(const std::string& mountsText)
{
    // Sorts the names and lists a point mounted twice only once.
    std::set<std::string> punkte;
    std::istringstream in(mountsText);
    std::string zeile;
    while (std::getline(in, zeile)) {
        std::istringstream w(zeile);
        std::string device, punkt, typ;
        if (!(w >> device >> punkt >> typ))
            continue;
        // Decoded only after the split, so a blank in a name cannot break the fields apart.
        punkt = UnescapeMountField(punkt);
        if (punkt.empty() || punkt[0] != '/' || punkt == "/")
            continue;
        if (PathUnder(punkt, "/proc") || PathUnder(punkt, "/sys") || PathUnder(punkt, "/dev") ||
            (PathUnder(punkt, "/run") && !PathUnder(punkt, "/run/media")) || PathUnder(punkt, "/boot"))
            continue;
        if (EchtesDateisystem(device, typ))
            punkte.insert(punkt);
    }
    std::vector<std::string> out{"/"};
    out.insert(out.end(), punkte.begin(), punkte.end());
    return out;
}

std::vector<std::string> MountedVolumes()
{
    std::ifstream f("/proc/self/mounts");
    std::stringstream s;
    if (f)
        s << f.rdbuf();
    return MountedVolumes(s.str());
}

} // namespace platform
