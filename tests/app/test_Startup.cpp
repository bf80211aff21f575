#include "TestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {

class StartupE2E : public testenv::ProgramFolderTest {};

// The real executable in an empty program folder starts and ends by itself.
TEST_F(StartupE2E, StartsAndClosesCleanly)
{
    std::string cmd = "env TIRVO_TEST_CLOSE_AFTER_START=1 TIRVO_TEST_ANSWERS=" + tmp("answers.txt")
        + " TIRVO_TEST_LOG=" + tmp("log.txt") + " QT_QPA_PLATFORM=offscreen " + TIRVO_EXE;
    testenv::WriteFile(tmp("answers.txt"), "");
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0) << testenv::ReadFile(tmp("log.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(home()));
}

} // namespace
