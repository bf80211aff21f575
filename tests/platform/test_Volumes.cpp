/*
 * Checks which mount points MountedVolumes picks out of the text of a mounts table, and in what
 * order.
 */
#include "platform/Volumes.h"

#include <gtest/gtest.h>

namespace test_Volumes_cases {
namespace {

TEST(Volumes, RealFileSystemsAfterTheRoot)
{
    // The root counts even as an overlay. /run/lock and /boot/efi are left out despite their disk
    // file systems, while /run/media stays; the repeated /home appears once and the malformed last
    // line is skipped.
    const std::string mounts = "overlay / overlay rw,relatime 0 0\n"
                               "proc /proc proc rw 0 0\n"
                               "tmpfs /dev tmpfs rw 0 0\n"
                               "/dev/sda2 /home ext4 rw 0 0\n"
                               "/dev/sdb1 /run/media/anna/USB\\040STICK vfat rw 0 0\n"
                               "/dev/sda3 /run/lock ext4 rw 0 0\n"
                               "//srv/daten /mnt/daten cifs rw 0 0\n"
                               "tmpfs /tmp tmpfs rw 0 0\n"
                               "/dev/sda1 /boot/efi vfat rw 0 0\n"
                               "/dev/sda2 /home ext4 rw 0 0\n"
                               "kaputt\n";
    EXPECT_EQ(platform::MountedVolumes(mounts),
              (std::vector<std::string>{"/", "/home", "/mnt/daten", "/run/media/anna/USB STICK"}));
    // The root is listed even when the table is empty.
    EXPECT_EQ(platform::MountedVolumes(""), (std::vector<std::string>{"/"}));
}

} // namespace

} // namespace test_Volumes_cases
