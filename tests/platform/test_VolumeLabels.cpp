// Drive box entries from the mounts table: kinds, labels and network names.
#include "platform/VolumeLabels.h"

#include <gtest/gtest.h>

namespace test_VolumeLabels_cases {
namespace {

TEST(VolumeLabels, EntriesByKind)
{
    // The mounts table writes a space in a path as \040, which has to come back as a space in text
    // and tag. The proc line is no drive and must yield no entry.
    const std::string mounts = "/dev/sda2 / ext4 rw 0 0\n"
                               "proc /proc proc rw 0 0\n"
                               "/dev/sda3 /home ext4 rw 0 0\n"
                               "/dev/sdb1 /media/stick vfat rw 0 0\n"
                               "/dev/sdc1 /mnt/usb\\040platte exfat rw 0 0\n"
                               "/dev/sr0 /media/cd iso9660 ro 0 0\n"
                               "//FILESRV/Daten /mnt/netz cifs rw 0 0\n"
                               "nas:/export/fotos /mnt/nfs nfs4 rw 0 0\n";
    platform::VolumeFacts f;
    // Labels are tidied for display: "DATEN" becomes "Daten" and the blanks around "Backup" go.
    // The stick on /dev/sdb1 has no label and gets a general name instead.
    f.label = [](const std::string& d) {
        return d == "/dev/sda3" ? std::string("DATEN") : d == "/dev/sdc1" ? "  Backup " : d == "/dev/sr0" ? "URLAUB" : "";
    };
    // /dev/sdb1 gets false here and is still expected as "Wechseldatenträger" with the "disk"
    // picture, so this answer alone does not decide the kind.
    f.removable = [](const std::string& d) { return d == "/dev/sdc1"; };
    const auto e = platform::DriveEntries(mounts, f);
    std::vector<std::string> texte, bilder, tags;
    for (const auto& x : e) {
        texte.push_back(x.text);
        bilder.push_back(x.pictureKey);
        tags.push_back(x.tag);
    }
    // The root comes first, the others follow in order of their mount paths, not of the table.
    EXPECT_EQ(texte, (std::vector<std::string>{"(/)", "Daten (/home)", "Urlaub (/media/cd)",
                                               "Wechseldatenträger (/media/stick)", "Daten auf \"Filesrv\" (/mnt/netz)",
                                               "export/fotos auf \"Nas\" (/mnt/nfs)", "Backup (/mnt/usb platte)"}));
    EXPECT_EQ(bilder, (std::vector<std::string>{"harddisk", "harddisk", "cd", "disk", "netdrive", "netdrive", "disk"}));
    EXPECT_EQ(tags.back(), "/mnt/usb platte");
}

TEST(VolumeLabels, NetworkNames)
{
    // Only the server's name is recased, "FILESRV" to "Filesrv" and "srv" to "Srv"; the share
    // keeps its spelling.
    EXPECT_EQ(platform::NetworkName("//FILESRV/Daten"), "Daten auf \"Filesrv\"");
    EXPECT_EQ(platform::NetworkName("\\\\srv\\a"), "a auf \"Srv\"");
    // Without a share only the leading slashes go, and a name that is no network path comes back
    // unchanged.
    EXPECT_EQ(platform::NetworkName("//nurserver"), "nurserver");
    EXPECT_EQ(platform::NetworkName("sshfs#x"), "sshfs#x");
}

} // namespace

} // namespace test_VolumeLabels_cases
