// The known programs found on PATH, started without waiting: each runs with
// its arguments and is collected when it ends, so a sound played at every
// box leaves no zombie behind; one that is not there is said to be so.
#include "TestEnv.h"
#include "platform/shell.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

namespace test_KnownPrograms_cases {
namespace {

using platform::shell::KnownProgram;

class KnownPrograms : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        fs::create_directories(bin());
        ::setenv("PATH", (bin() + ":" + oldPath_).c_str(), 1);
        ::unsetenv("TIRVO_SHELL_LOG");
    }
    void TearDown() override
    {
        ::setenv("PATH", oldPath_.c_str(), 1);
        ProgramFolderTest::TearDown();
    }
    std::string bin() const { return tmp("bin"); }

    // Children of this process that ended and were not collected.
    static int Zombies() { return Children(true); }

    // Children of this process, ended or still running (a program that has
    // written its last mark may not have ended yet).
    static int Children(bool endedOnly = false)
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator("/proc")) {
            std::ifstream in(e.path() / "stat");
            std::string stat;
            if (!std::getline(in, stat))
                continue;
            // "pid (name) state ppid ...": the name may hold blanks
            const size_t zu = stat.rfind(')');
            if (zu == std::string::npos)
                continue;
            char state = 0;
            long ppid = 0;
            if (std::sscanf(stat.c_str() + zu + 1, " %c %ld", &state, &ppid) == 2 && (state == 'Z' || !endedOnly) &&
                ppid == ::getpid())
                ++n;
        }
        return n;
    }

    std::string oldPath_;
};

TEST_F(KnownPrograms, OnesOnThePathRunWithTheirArgumentsAndAreCollected)
{
    struct Fall {
        KnownProgram program;
        const char* name;
    };
    const Fall faelle[] = {{KnownProgram::SoundPlayer, "paplay"}, {KnownProgram::Regtlib, "regtlib"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(platform::shell::PathOf(f.program), f.name);
        const std::string stub = bin() + "/" + f.name;
        const std::string done = tmp(std::string(f.name) + ".args");
        // writes its arguments, then the mark that it is about to end
        testenv::WriteFile(stub, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + done + ".tmp'\nmv '" + done + ".tmp' '" +
                                     done + "'\n");
        fs::permissions(stub, fs::perms::owner_all);
        ASSERT_EQ(platform::shell::Start(f.program, {"/a b/Ton.oga", "zwei"}, false), 0);
        // it ends by itself: waited for, never timed
        while (!fs::exists(done))
            std::this_thread::yield();
        EXPECT_EQ(testenv::ReadFile(done), "/a b/Ton.oga|zwei|");
        // collected once it has ended; a loaded machine may take its time
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Children() > 0 && std::chrono::steady_clock::now() < bis)
            std::this_thread::yield();
        EXPECT_EQ(Zombies(), 0);
        fs::remove(stub);
        // none on the path: not started
        ::setenv("PATH", bin().c_str(), 1);
        EXPECT_EQ(platform::shell::Start(f.program, {"x"}, false), -1);
        ::setenv("PATH", (bin() + ":" + oldPath_).c_str(), 1);
    }
}

} // namespace
} // namespace test_KnownPrograms_cases
