// The three times of a file as the old-list test reads and the conversion
// stamps them.
#include "TestEnv.h"
#include "core/modFileInfo.h"

#include <ctime>

namespace test_FileTimes_cases {
namespace {

class FileTimes : public testenv::ProgramFolderTest {};

TEST_F(FileTimes, SetTimesReadBackInWholeSecondsAndMissingFilesFail)
{
    const std::string file = tmp("Liste.qxt");
    testenv::WriteFile(file, std::string(24, '\0'));
    const std::time_t before = std::time(nullptr);
    const std::time_t access = testenv::LocalTime(2015, 11, 9, 23, 59, 59), write = testenv::LocalTime(2014, 3, 1, 12);
    ASSERT_TRUE(modFileInfo::SetFileTimes(file, write, access, write));

    std::time_t c = 0, a = 0, w = 0;
    ASSERT_TRUE(modFileInfo::GetFileTimes(file, c, a, w));
    EXPECT_EQ(a, access);
    EXPECT_EQ(w, write);
    // a creation time cannot be set here: it is the file's birth where the
    // file system keeps one, else its last write
    EXPECT_TRUE(c == w || c >= before - 5) << c;

    std::time_t keep = 42;
    EXPECT_FALSE(modFileInfo::GetFileTimes(tmp("fehlt.qxt"), keep, keep, keep));
    EXPECT_EQ(keep, 42);
    EXPECT_FALSE(modFileInfo::GetFileTimes(tmp(""), keep, keep, keep)) << "a folder has no list times";
    EXPECT_FALSE(modFileInfo::SetFileTimes(tmp("fehlt.qxt"), write, write, write));
}

} // namespace

} // namespace test_FileTimes_cases
