// A made file put in its place in a user's folder: a rename on the same disk,
// a copy through a work file onto another disk, and a full disk named by its
// error with both files as they were.
#include "SmallDisk.h"
#include "TestEnv.h"
#include "platform/MoveFile.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace test_MoveFile_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

class MoveFileTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(tmp("hier"));
        disk = std::make_unique<testenv::SmallDisk>(tmp("andere"), 1 << 20);
    }
    void TearDown() override
    {
        disk.reset();
        ProgramFolderTest::TearDown();
    }
    static bool OtherDisk(const std::string& a, const std::string& b)
    {
        struct stat sa, sb;
        return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev != sb.st_dev;
    }
    std::unique_ptr<testenv::SmallDisk> disk;
};

// Onto the same and onto another file system, replacing or not: the target
// holds the source's bytes, the source is gone, no work file stays.
TEST_F(MoveFileTest, MovesOntoTheSameAndAnotherDisk)
{
    if (!disk->Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk->Why();
    ASSERT_TRUE(OtherDisk(tmp("hier"), tmp("andere")));
    const std::string rows(24 * 700, 'r');
    struct Case {
        const char* what;
        std::string folder;
        bool oldTarget, replace;
    };
    for (const Case& c : {Case{"same disk", tmp("hier"), false, true}, Case{"same disk, replaced", tmp("hier"), true, true},
                          Case{"other disk", tmp("andere"), false, true},
                          Case{"other disk, replaced", tmp("andere"), true, true},
                          Case{"other disk, new name", tmp("andere"), false, false}}) {
        SCOPED_TRACE(c.what);
        const std::string from = tmp("hier/.TIRVO-Gruppenspiel.qx$"), to = c.folder + "/Meine.qxt";
        WriteFile(from, rows);
        fs::remove(to);
        if (c.oldTarget)
            WriteFile(to, "alt");
        std::string why;
        int err = -1;
        const bool ok = c.replace ? platform::MoveMadeFile(from, to, &why, &err)
                                  : platform::MoveMadeFileNew(from, to, &why, &err);
        ASSERT_TRUE(ok) << why;
        EXPECT_EQ(ReadFile(to), rows);
        EXPECT_FALSE(fs::exists(from));
        EXPECT_FALSE(fs::exists(to + ".~wrk"));
    }
}

// A full disk, a name that is taken and a folder that is missing: false with
// the system's error, the source and the old target byte for byte.
TEST_F(MoveFileTest, FailuresKeepBothFilesAndNameTheCause)
{
    if (!disk->Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk->Why();
    const std::string rows(24 * 4000, 'r');   // more than the full disk's last blocks
    struct Case {
        const char* what;
        std::string to;
        bool oldTarget, replace, fill;
        int err;
    };
    for (const Case& c : {Case{"a full disk", tmp("andere/Meine.qxt"), false, true, true, ENOSPC},
                          Case{"a full disk over a list", tmp("andere/Meine.qxt"), true, true, true, ENOSPC},
                          Case{"a taken name, same disk", tmp("hier/Meine.qxt"), true, false, false, EEXIST},
                          Case{"a taken name, other disk", tmp("andere/Meine.qxt"), true, false, false, EEXIST},
                          Case{"a missing folder", tmp("andere/fehlt/Meine.qxt"), false, true, false, ENOENT}}) {
        SCOPED_TRACE(c.what);
        const std::string from = tmp("hier/.TIRVO-Verbinden.qx$");
        WriteFile(from, rows);
        fs::remove(tmp("andere/Meine.qxt"));
        fs::remove(tmp("hier/Meine.qxt"));
        if (c.oldTarget)
            WriteFile(c.to, "alt");
        if (c.fill)
            disk->Fill();
        std::string why;
        int err = 0;
        const bool ok = c.replace ? platform::MoveMadeFile(from, c.to, &why, &err)
                                  : platform::MoveMadeFileNew(from, c.to, &why, &err);
        disk->Free();
        EXPECT_FALSE(ok);
        EXPECT_EQ(err, c.err) << why;
        EXPECT_EQ(ReadFile(from), rows);
        if (c.oldTarget)
            EXPECT_EQ(ReadFile(c.to), "alt");
        else
            EXPECT_FALSE(fs::exists(c.to));
        EXPECT_FALSE(fs::exists(c.to + ".~wrk"));
    }
}

// Several copies go in together or not at all.
TEST_F(MoveFileTest, CopiesIntoPlaceAllOrNone)
{
    if (!disk->Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk->Why();
    WriteFile(tmp("hier/a.qxt"), std::string(24 * 10, 'a'));
    WriteFile(tmp("hier/a.ini"), "[DATEI ]\r\n");
    WriteFile(tmp("andere/b.qxt"), "alt");
    std::string why;
    int err = 0;
    ASSERT_TRUE(platform::CopyIntoPlace({{tmp("hier/a.qxt"), tmp("andere/b.qxt")}, {tmp("hier/a.ini"), tmp("andere/b.ini")}},
                                        &why, &err))
        << why;
    EXPECT_EQ(ReadFile(tmp("andere/b.qxt")), std::string(24 * 10, 'a'));
    EXPECT_EQ(ReadFile(tmp("andere/b.ini")), "[DATEI ]\r\n");
    EXPECT_TRUE(fs::exists(tmp("hier/a.qxt")));

    WriteFile(tmp("andere/b.qxt"), "alt");
    fs::remove(tmp("andere/b.ini"));
    EXPECT_FALSE(platform::CopyIntoPlace({{tmp("hier/a.qxt"), tmp("andere/b.qxt")}, {tmp("hier/fehlt.ini"), tmp("andere/b.ini")}},
                                         &why, &err));
    EXPECT_EQ(err, ENOENT);
    EXPECT_EQ(ReadFile(tmp("andere/b.qxt")), "alt");
    EXPECT_FALSE(fs::exists(tmp("andere/b.ini")));
}

} // namespace
} // namespace test_MoveFile_cases
