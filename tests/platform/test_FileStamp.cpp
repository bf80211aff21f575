#include "TestEnv.h"

#include "platform/FileAt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace test_FileStamp_cases {
namespace {

namespace fs = std::filesystem;

// A name's stamp, size and sameness come from the regular file its links
// lead to, as the system follows them; nothing else has one, and another
// user's link in a shared folder leads nowhere.
TEST(FileStamp, OnlyTheRegularFileTheLinksLeadToHasOne)
{
    testenv::TempDir dir;
    const std::string datei = dir.file("eigen/L.qxt");
    testenv::WriteFile(datei, "123456");
    ASSERT_EQ(::chmod(datei.c_str(), 0), 0);   // closed to the user: it has a stamp all the same
    const std::string geteilt = dir.file("geteilt");
    fs::create_directories(geteilt);
    ASSERT_EQ(::chmod(geteilt.c_str(), 01777), 0);
    const struct {
        const char* what;
        std::function<std::string()> make;   // the name asked
        bool same;                           // the user's file lies there
    } cases[] = {
        {"the file itself", [&] { return datei; }, true},
        {"a relative link from a linked folder",
         [&] {
             fs::create_directories(dir.file("wirklich/unten"));
             fs::create_directory_symlink(dir.file("wirklich/unten"), dir.file("kurz"));
             fs::create_symlink("../../eigen/L.qxt", dir.file("wirklich/unten/L.qxt"));
             return dir.file("kurz/L.qxt");
         },
         true},
        {"the user's own link in a shared folder",
         [&] {
             fs::create_symlink(datei, geteilt + "/mein.qxt");
             return geteilt + "/mein.qxt";
         },
         true},
        {"another user's link in a shared folder",
         [&] {
             const std::string name = geteilt + "/fremd.qxt";
             fs::create_symlink(datei, name);
             EXPECT_EQ(::lchown(name.c_str(), 65534, 65534), 0) << std::strerror(errno);
             return name;
         },
         false},
        {"a link to nothing", [&] { fs::create_symlink(dir.file("fehlt"), dir.file("leer.qxt")); return dir.file("leer.qxt"); }, false},
        {"a folder", [&] { return dir.file("eigen"); }, false},
        {"a pipe",
         [&] {
             EXPECT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
             return dir.file("pipe");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.make();
        EXPECT_EQ(platform::StampOf(name).has_value(), c.same);
        EXPECT_EQ(platform::SizeOf(name), c.same ? 6 : -1);
        EXPECT_EQ(platform::SameFileAt(name, datei), c.same);
        EXPECT_EQ(platform::SameFileAt(datei, name), c.same);
    }
}

// A stamp tells a file rewritten or replaced from the one stamped.
TEST(FileStamp, ChangesWithTheFileAtTheName)
{
    testenv::TempDir dir;
    const std::string name = dir.file("L.qxt"), andere = dir.file("M.qxt");
    testenv::WriteFile(name, "abc");
    testenv::WriteFile(andere, "abc");
    const auto vorher = platform::StampOf(name);
    ASSERT_TRUE(vorher);
    EXPECT_EQ(platform::StampOf(name), vorher);
    EXPECT_FALSE(platform::SameFileAt(name, andere));   // the same bytes are not the same file

    testenv::WriteFile(name, "abcd");
    EXPECT_NE(platform::StampOf(name), vorher);
    const auto neu = platform::StampOf(name);
    fs::rename(andere, name);
    EXPECT_NE(platform::StampOf(name), neu);

    // other bytes of the same length written in place, the time put back as
    // it was: the stamp still tells it (a proof kept by the stamp relies on it)
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    const auto gestempelt = platform::StampOf(name);
    // the system stamps change times from a coarse clock: once it is past
    // this file's, any change shows
    for (timespec jetzt{}; ::clock_gettime(CLOCK_REALTIME_COARSE, &jetzt) == 0 &&
                           (jetzt.tv_sec < st.st_ctim.tv_sec ||
                            (jetzt.tv_sec == st.st_ctim.tv_sec && jetzt.tv_nsec <= st.st_ctim.tv_nsec));)
        std::this_thread::yield();
    {
        std::fstream f(name, std::ios::in | std::ios::out | std::ios::binary);
        f.write("xyz", 3);
    }
    const timespec zeiten[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), zeiten, 0), 0);
    EXPECT_EQ(testenv::ReadFile(name), "xyz");
    EXPECT_NE(platform::StampOf(name), gestempelt);
}

} // namespace
} // namespace test_FileStamp_cases
