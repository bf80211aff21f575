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
        if (r != platform::FolderLockResult::Taken)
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

// The user whose start the cases take (LockAsUser) and another one.
constexpr uid_t kUser = 65534;
constexpr uid_t kOther = 0;

// What a start does with what lies at the lock's name: a read-only lock file
// of the user's (a restored backup) in a folder the user may write is
// replaced; one the user's running copy holds, or one in a folder the user
// may not write, stays, and the start is told why. The lock file is the
// user's alone (0600), so nobody else can open it to hold a lock that keeps
// the user out; another user's lock file, whatever lock it carries, is no
// running copy of the user's: it is replaced where the folder lets the user,
// else the start is told whose it is.
TEST(FolderLock, OnlyTheUsersOwnRunningCopyKeepsTheStartOut)
{
    struct Case {
        const char* name;
        bool exists;
        uid_t owner;
        mode_t mode;
        short heldLock;   // F_WRLCK, F_RDLCK or kNone
        mode_t folderMode;
        int expected;
        bool replaced;
        const char* whyHolds;
    };
    constexpr short kNone = -1;
    const Case cases[] = {
        {"none yet", false, kUser, 0, kNone, 0777, 0, true, nullptr},
        {"the user's, left read-only in a writable folder", true, kUser, 0444, kNone, 0777, 0, true, nullptr},
        {"the user's, held by the user's running copy", true, kUser, 0600, F_WRLCK, 0777, 1, false, nullptr},
        {"the user's, read-only in a folder the user may not write", true, kUser, 0444, kNone, 0555, 2, false, nullptr},
        {"the user's of an earlier version, open to all", true, kUser, 0644, kNone, 0777, 0, false, nullptr},
        {"another user's, read-locked by that user", true, kOther, 0644, F_RDLCK, 0777, 0, true, nullptr},
        {"another user's, held by that user's running copy", true, kOther, 0600, F_WRLCK, 0777, 1, false, "root"},
        {"another user's in a folder others may only add to", true, kOther, 0644, F_RDLCK, 01777, 2, false,
         "gehört dem Benutzer root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::TempDir dir;
        const std::string folder = dir.path() + "/prog", why = dir.file("why.txt");
        fs::create_directories(folder);
        ::chmod(dir.path().c_str(), 0777);
        const std::string lock = platform::FolderLockPath(folder);
        int held = -1;
        if (c.exists) {
            testenv::WriteFile(lock, "");
            ASSERT_EQ(::chown(lock.c_str(), c.owner, c.owner), 0);
            // a lock as its holder takes it (not through this process's
            // table, which the child would inherit)
            if (c.heldLock != kNone) {
                held = ::open(lock.c_str(), (c.heldLock == F_WRLCK ? O_RDWR : O_RDONLY) | O_CLOEXEC);
                struct flock l {};
                l.l_type = c.heldLock;
                l.l_whence = SEEK_SET;
                ASSERT_EQ(::fcntl(held, F_SETLK, &l), 0);
            }
            ::chmod(lock.c_str(), c.mode);
        }
        ::chmod(folder.c_str(), c.folderMode);
        const ino_t before = InodeOf(lock);

        EXPECT_EQ(LockAsUser(folder, why), c.expected);
        EXPECT_EQ(InodeOf(lock) != before, c.replaced);
        struct stat st {};
        ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        if (c.expected == 0) {
            EXPECT_EQ(st.st_uid, kUser);
            EXPECT_EQ(st.st_mode & 07777, 0600u);
        }
        if (c.expected == 1) {
            // whose copy runs, when it is another user's
            EXPECT_EQ(testenv::ReadFile(why), c.whyHolds ? c.whyHolds : "");
        }
        if (c.expected == 2) {
            EXPECT_EQ(testenv::ReadFile(why).rfind(lock + "\r\n", 0), 0u) << testenv::ReadFile(why);
            if (c.whyHolds) {
                EXPECT_NE(testenv::ReadFile(why).find(c.whyHolds), std::string::npos) << testenv::ReadFile(why);
            }
        }
        if (held >= 0)
            ::close(held);
        ::chmod(folder.c_str(), 0755);
    }
}

// A link at the lock's name is the user's: the start neither follows it nor
// puts a plain file in its place, and says so in the one box of a lock that
// cannot be had; the file it leads to stays as it was.
TEST(FolderLock, ALinkAtTheLocksNameStaysALink)
{
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "leading nowhere" : "to a file of the user's");
        testenv::TempDir dir;
        const std::string folder = dir.path() + "/prog", why = dir.file("why.txt"), target = dir.file("Ziel.txt");
        fs::create_directories(folder);
        ::chmod(dir.path().c_str(), 0777);
        ::chmod(folder.c_str(), 0777);
        if (!dangling) {
            testenv::WriteFile(target, "des Nutzers Datei");
            ASSERT_EQ(::chown(target.c_str(), kUser, kUser), 0);
        }
        const std::string lock = platform::FolderLockPath(folder);
        fs::create_symlink(target, lock);
        ASSERT_EQ(::lchown(lock.c_str(), kUser, kUser), 0);

        EXPECT_EQ(LockAsUser(folder, why), 2);
        EXPECT_TRUE(fs::is_symlink(lock));
        EXPECT_EQ(fs::read_symlink(lock), target);
        EXPECT_EQ(fs::exists(target), !dangling);
        if (!dangling) {
            EXPECT_EQ(testenv::ReadFile(target), "des Nutzers Datei");
        }
        EXPECT_EQ(testenv::ReadFile(why).rfind(lock + "\r\n", 0), 0u) << testenv::ReadFile(why);
        EXPECT_NE(testenv::ReadFile(why).find("Verknüpfung"), std::string::npos) << testenv::ReadFile(why);
    }
}

} // namespace
} // namespace test_FolderLock_cases
