#include "TestEnv.h"
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_FolderLock_cases {
namespace {

// The lock as a user who is not root takes it, in a child process (record
// locks belong to a process, and the superuser may open any file): 0 taken,
// 1 held elsewhere, 2 failed (the reason written to `whyFile`).
int LockAsUser(const std::string& folder, const std::string& whyFile)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(9);
        std::string why;
        const auto r = platform::LockFolder(folder, &why);
        if (r == platform::FolderLockResult::Failed)
            testenv::WriteFile(whyFile, why);
        ::_exit(r == platform::FolderLockResult::Taken ? 0 : r == platform::FolderLockResult::HeldElsewhere ? 1 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ino_t InodeOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A read-only lock file (a restored backup) in a folder the user may write
// is replaced; one a running copy holds, or one in a folder the user may not
// write, stays, and the start is told why.
TEST(FolderLock, ReadOnlyLockFileIsReplacedUnlessHeldOrTheFolderIsReadOnly)
{
    struct Case {
        const char* name;
        bool heldByRunningCopy;
        mode_t folderMode;
        int expected;
        bool replaced;
    };
    const Case cases[] = {
        {"left read-only in a writable folder", false, 0777, 0, true},
        {"held by a running copy", true, 0777, 1, false},
        {"in a folder the user may not write", false, 0555, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::TempDir dir;
        const std::string folder = dir.path() + "/prog", why = dir.file("why.txt");
        fs::create_directories(folder);
        ::chmod(dir.path().c_str(), 0777);
        const std::string lock = platform::FolderLockPath(folder);
        testenv::WriteFile(lock, "");
        // a running copy's lock, as the program takes it (not through this
        // process's table, which the child would inherit)
        const int running = c.heldByRunningCopy ? ::open(lock.c_str(), O_RDWR | O_CLOEXEC) : -1;
        if (c.heldByRunningCopy) {
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            ASSERT_EQ(::fcntl(running, F_SETLK, &l), 0);
        }
        ::chmod(lock.c_str(), 0444);
        ::chmod(folder.c_str(), c.folderMode);
        const ino_t before = InodeOf(lock);

        EXPECT_EQ(LockAsUser(folder, why), c.expected);
        EXPECT_EQ(InodeOf(lock) != before, c.replaced);
        if (c.replaced) {
            struct stat st {};
            ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_NE(st.st_mode & S_IWUSR, 0u);
        }
        if (c.expected == 2) {
            EXPECT_EQ(testenv::ReadFile(why).rfind(lock + "\r\n", 0), 0u) << testenv::ReadFile(why);
        }
        if (running >= 0)
            ::close(running);
        ::chmod(folder.c_str(), 0755);
    }
}

} // namespace
} // namespace test_FolderLock_cases
