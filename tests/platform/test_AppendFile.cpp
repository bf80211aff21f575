// Logs and result files grow only as regular files: what else lies at the
// name is refused and stays as it was; a link there stays a link and the file
// it names grows (or is made where it names a free name).
#include "TestEnv.h"
#include "platform/AppendFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_AppendFile_cases {
namespace {

class AppendFileTest : public testenv::ProgramFolderTest {};

TEST_F(AppendFileTest, WritesOnlyIntoARegularFileAtTheName)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& name, const std::string& outside)> plant;
        int err;              // 0: written
        const char* atEnd;    // the file afterwards when written at its end
        const char* empty;    // and when started afresh
        bool throughLink = false;   // written into the file the link names
    };
    const std::vector<Case> cases = {
        {"nothing", [](const std::string&, const std::string&) {}, 0, "neu", "neu"},
        {"a log", [](const std::string& n, const std::string&) { testenv::WriteFile(n, "alt\r\n"); }, 0,
         "alt\r\nneu", "neu"},
        {"a link to a file outside",
         [](const std::string& n, const std::string& o) { fs::create_symlink(o, n); }, 0, "draußenneu", "neu", true},
        {"a link to a name outside that is free",
         [](const std::string& n, const std::string& o) {
             fs::remove(o);
             fs::create_symlink(o, n);
         },
         0, "neu", "neu", true},
        {"a link to a link to a file outside, relative",
         [](const std::string& n, const std::string& o) {
             fs::create_symlink(fs::path(o).filename(), n + ".zwischen");
             fs::create_symlink(fs::path(n).filename().string() + ".zwischen", n);
         },
         0, "draußenneu", "neu", true},
        {"a folder", [](const std::string& n, const std::string&) { fs::create_directory(n); }, EISDIR, nullptr,
         nullptr},
        {"a pipe nobody reads", [](const std::string& n, const std::string&) { ::mkfifo(n.c_str(), 0644); }, ENXIO,
         nullptr, nullptr},
    };
    for (const Case& c : cases)
        for (const auto start : {platform::AppendStart::AtEnd, platform::AppendStart::Empty}) {
            const std::string name = tmp("TRANSFER.LOG"), outside = tmp("aussen.txt");
            fs::remove_all(name);
            fs::remove_all(name + ".zwischen");
            testenv::WriteFile(outside, "draußen");
            c.plant(name, outside);
            const bool outsideThere = fs::exists(outside);
            const auto before = fs::symlink_status(name).type();
            std::string error;
            int err = -1;
            const bool ok = platform::AppendToFile(name, "neu", &error, &err, start);
            const char* want = start == platform::AppendStart::AtEnd ? c.atEnd : c.empty;
            const std::string label =
                std::string(c.what) + (start == platform::AppendStart::Empty ? " (afresh)" : "");
            EXPECT_EQ(ok, c.err == 0) << label;
            EXPECT_EQ(err, c.err) << label << ": " << error;
            if (ok && c.throughLink) {
                EXPECT_EQ(testenv::ReadFile(outside), want) << label;
                EXPECT_TRUE(fs::is_symlink(name)) << label << ": the link stays";
                continue;
            }
            if (ok && want) {
                EXPECT_EQ(testenv::ReadFile(name), want) << label;
            } else {
                EXPECT_EQ(error.rfind(name + "\r\n", 0), 0u) << label << ": " << error;
                EXPECT_EQ(fs::symlink_status(name).type(), before) << label;
            }
            if (outsideThere) {
                EXPECT_EQ(testenv::ReadFile(outside), "draußen") << label;
            } else {
                EXPECT_FALSE(fs::exists(outside)) << label << ": nothing is made outside";
            }
        }
}

// A pipe with a reader opens, but is no file to keep lines in; the stream
// form refuses the same and writes what it is given where it may.
TEST_F(AppendFileTest, StreamFormRefusesWhatIsNoRegularFile)
{
    const std::string pipe = tmp("Doppelt.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    errno = 0;
    EXPECT_EQ(platform::OpenAppendStream(pipe), nullptr);
    EXPECT_EQ(errno, ENOTSUP);
    char byte;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing went into the pipe";
    ::close(reader);

    const std::string log = tmp("Log.txt");
    testenv::WriteFile(log, "vorher");
    std::FILE* f = platform::OpenAppendStream(log, platform::AppendStart::Empty);
    ASSERT_NE(f, nullptr);
    std::fputs("a\r\n", f);
    std::fputs("b\r\n", f);
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(testenv::ReadFile(log), "a\r\nb\r\n");
}

} // namespace
} // namespace test_AppendFile_cases
