// Every reader takes only a regular file of a sane size: a pipe, a device or
// a folder at the name is refused at once and said as such, a file over its
// bound before it is read, and a line over its bound as soon as it has
// passed it, with no more read than a few pieces.
#include "BytesRead.h"
#include "TestEnv.h"
#include "platform/LineIndex.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <type_traits>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_OpenToRead_cases {
namespace {

// A file of `size` bytes, all of them zero (no line end) after `head`; it
// takes no room on the disk.
void sparse(const std::string& path, const std::string& head, off_t size)
{
    testenv::WriteFile(path, head);
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

class OpenToReadTest : public testenv::ProgramFolderTest {};

// No reader takes a file whole without a bound: each call names its kind's.
static_assert(!std::is_default_constructible_v<platform::ReadBound>);
template <class... A>
concept OpensWith = requires(A... a) { platform::OpenToRead(a...); };
static_assert(!OpensWith<std::string> && !OpensWith<std::string, uint64_t> && OpensWith<std::string, platform::ReadBound>);
template <class... A>
concept RefusesWith = requires(A... a) { platform::OpenRefusal(a...); };
static_assert(!RefusesWith<std::string> && !RefusesWith<std::string, uint64_t> && RefusesWith<std::string, platform::ReadBound>);
// A read's bound is a kind of file, named where the kinds are: no number a
// caller works out or writes makes one, braced or not.
static_assert(!std::is_constructible_v<platform::ReadBound, uint64_t, size_t>);
static_assert(!std::is_convertible_v<uint64_t, platform::ReadBound>);
template <class B>
concept BracedBound = requires(uint64_t b, size_t l) { B{b, l}; };
static_assert(!BracedBound<platform::ReadBound>);
template <class... A>
concept ReadsWith = requires(const std::string& p, A... a) { platform::ReadBounded(p, {a...}); };
static_assert(!ReadsWith<uint64_t, size_t> && !ReadsWith<uint64_t>);
template <class... A>
concept ReadsTextWith = requires(A... a) { platform::ReadTextFile(a...); };
static_assert(!ReadsTextWith<std::string> && !ReadsTextWith<std::string, int*>);

TEST_F(OpenToReadTest, EveryReaderRefusesWhatIsNoRegularFileAtOnce)
{
    // a reader that waits on the pipe never comes back: the test ends with it
    ::alarm(120);
    struct Plant {
        const char* what;
        std::function<void(const std::string&)> plant;
        int err;   // 0: read
    };
    const std::vector<Plant> plants = {
        {"a text", [](const std::string& n) { testenv::WriteFile(n, "[A]\r\nb=c\r\n"); }, 0},
        {"a pipe nobody writes into", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); },
         platform::kNotRegular},
        {"a link to /dev/zero", [](const std::string& n) { fs::create_symlink("/dev/zero", n); },
         platform::kNotRegular},
        {"a folder", [](const std::string& n) { fs::create_directory(n); }, EISDIR},
        {"a link to nothing", [this](const std::string& n) { fs::create_symlink(tmp("fort"), n); }, ENOENT},
    };
    struct Reader {
        const char* what;
        std::function<int(const std::string&)> read;   // the reason it gave, 0 read
    };
    const std::vector<Reader> readers = {
        {"ReadBounded", [](const std::string& p) {
             int err = -1;
             const auto r = platform::ReadBounded(p, platform::ReadBound::Kind(uint64_t{1} << 30), &err);
             return r ? (*r == "[A]\r\nb=c\r\n" ? 0 : -2) : err;
         }},
        {"ReadTextFile within bounds", [](const std::string& p) {
             int err = -1;
             std::string why;
             const auto r = platform::ReadTextFile(p, platform::ReadBound::Kind(1 << 20, 100), &err, &why);
             if (!r && why != platform::RefusalText(p, err, platform::ReadBound::Kind(1 << 20)))
                 return -3;
             return r ? (*r == "[A]\r\nb=c\r\n" ? 0 : -2) : err;
         }},
        {"ReadStart", [](const std::string& p) {
             int err = -1;
             const auto r = platform::ReadStart(p, 3, &err);
             return r ? (*r == "[A]" ? 0 : -2) : err;
         }},
        {"LineIndex", [](const std::string& p) {
             platform::LineIndex index;
             errno = 0;
             return index.Open(p) ? (index.Line(1) == "b=c" ? 0 : -2) : errno;
         }},
        {"a settings file", [](const std::string& p) {
             platform::profile::Document d(p);
             if (!d.Readable())
                 return d.ErrorNumber();
             return d.Get("A", "b", "") == "c" ? 0 : -2;
         }},
        {"OpenToRead", [](const std::string& p) {
             const int fd = platform::OpenToRead(p, platform::ReadBound::Kind(1 << 20));
             if (fd < 0)
                 return errno;
             ::close(fd);
             return 0;
         }},
        {"OpenRefusal", [](const std::string& p) { return platform::OpenRefusal(p, platform::ReadBound::Kind(1 << 20)); }},
    };
    for (const Plant& plant : plants)
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(plant.what) + " read by " + reader.what);
            const std::string name = tmp("INI/TIRVO2022.ini");
            fs::create_directories(tmp("INI"));
            fs::remove_all(name);
            plant.plant(name);
            const auto before = fs::symlink_status(name).type();
            const int got = reader.read(name);
            // a settings file that is not there reads as empty
            const int want = plant.err == ENOENT && std::string(reader.what) == "a settings file" ? -2 : plant.err;
            EXPECT_EQ(got, want);
            if (want == platform::kNotRegular || want == EISDIR) {
                EXPECT_NE(platform::RefusalText(name, got), "");
            }
            EXPECT_EQ(fs::symlink_status(name).type(), before) << "left as it was";
        }
    ::alarm(0);
}

// A file over the reader's bound is refused before it is read; a line over
// its bound names its line, whether it ends within the file or not.
TEST_F(OpenToReadTest, BoundsRefuseBeforeTheRestIsRead)
{
    const std::string name = tmp("QXZQ2.TXT");
    const std::string line = std::string(40, 'x') + "\r\n";
    struct Case {
        const char* what;
        std::string text;
        platform::ReadBound bound;
        int err;
        const char* why;
    } cases[] = {
        {"lines up to the bound", line + std::string(98, 'y') + "\r\n" + line, platform::ReadBound::Kind(1 << 20, 100), 0, ""},
        {"a last line without its end at the bound", line + std::string(100, 'y'), platform::ReadBound::Kind(1 << 20, 100), 0, ""},
        {"a CR alone is no line end", line + std::string(60, 'y') + "\r" + std::string(60, 'z') + "\n",
         platform::ReadBound::Kind(1 << 20, 100), platform::kLineTooLong, "Zeile 2 ist länger"},
        {"the third line too long", line + line + std::string(300, 'y') + "\r\n" + line, platform::ReadBound::Kind(1 << 20, 100),
         platform::kLineTooLong, "Zeile 3 ist länger, als eine Zeile dieser Datei sein kann (mehr als 100 Zeichen)."},
        {"the last line too long, without its end", line + std::string(102, 'y'), platform::ReadBound::Kind(1 << 20, 100),
         platform::kLineTooLong, "Zeile 2 ist länger"},
        {"a long line far into the file", std::string(200000, '\n') + std::string(5000, 'y'), platform::ReadBound::Kind(1 << 20, 4096),
         platform::kLineTooLong, "Zeile 200001 ist länger"},
        {"at the size bound", std::string(2048, '\n'), platform::ReadBound::Kind(2048, 100), 0, ""},
        {"a byte over the size bound", std::string(2049, '\n'), platform::ReadBound::Kind(2048, 100), platform::kTooLarge,
         "Die Datei ist größer, als eine solche Datei sein kann (höchstens 2048 Bytes)."},
        {"over the size bound, lines unbounded", std::string(3 << 20, 'a'), platform::ReadBound::Kind(2 << 20, 0), platform::kTooLarge,
         "(höchstens 2 MB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::WriteFile(name, c.text);
        int err = -1;
        std::string why;
        const auto r = platform::ReadBounded(name, c.bound, &err, &why);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(r.has_value(), c.err == 0);
        if (r) {
            EXPECT_EQ(*r, c.text);
        }
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// A 200 MB line (and a 2 GB file) are refused after a few pieces: a child
// that may read no more than a few megabytes and take no more than 64 MB
// of memory gets its answer.
TEST_F(OpenToReadTest, AHugeLineCostsOnlyItsFirstPieces)
{
    struct Case {
        const char* what;
        off_t size;
        int err;
    } cases[] = {
        {"a line of 200 MB", off_t{200} << 20, platform::kLineTooLong},
        {"a file of 2 GB", off_t{2} << 30, platform::kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = tmp("QXZQ2.TXT");
        sparse(name, "1;01.01.2022;01;02;03;04;05;01;02\r\n", c.size);
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::ifstream status("/proc/self/status");
            size_t inUse = 0;
            for (std::string l; std::getline(status, l);)
                if (l.rfind("VmSize:", 0) == 0)
                    inUse = static_cast<size_t>(std::stoull(l.substr(7))) * 1024;
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = inUse + (size_t{64} << 20);
            ::setrlimit(RLIMIT_AS, &limit);
            const uint64_t before = testenv::BytesRead();
            int err = 0;
            std::string why;
            const auto r = platform::ReadBounded(name, platform::ReadBound::Kind(uint64_t{1} << 30, 4096), &err, &why);
            const uint64_t read = testenv::BytesRead() - before;
            std::_Exit(r ? 2 : err != c.err ? 3 : read > (uint64_t{4} << 20) ? 4 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "the reader ran out of its 64 MB";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2 read, 3 another reason, 4 more than 4 MB read";
    }
}

} // namespace
} // namespace test_OpenToRead_cases
