/*
 * Gives tests a throwaway folder and small helpers for files, sockets and hex text. The fixture
 * creates the folder first, points the environment at paths inside it, then resets the
 * process-wide state that one test could leave to the next. TearDown checks the modal answers and
 * drops the folder, which deletes it from disk.
 */
#include "TestEnv.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/com.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testenv {

namespace {
// Taken during static initialisation, before a test can fork, so a child process sees a different
// getpid().
const pid_t tempDirTestProcess = ::getpid();
} // namespace

TempDir::TempDir()
{
    std::string tmpl = (fs::temp_directory_path() / "tirvo-test-XXXXXX").string();
    char* p = ::mkdtemp(tmpl.data());
    path_ = p ? p : tmpl;
}

TempDir::~TempDir()
{
    // only the test process itself: a death test's child ends through exit()
    // and must not take the folders of its parent (a shared program folder)
    // with it
    if (::getpid() != tempDirTestProcess)
        return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

int BindSocket(const std::string& path)
{
    sockaddr_un a {};
    // The path must leave room for the terminating zero, which the zeroed struct supplies. On
    // success the caller owns the descriptor and closes it.
    if (path.size() >= sizeof a.sun_path)
        return -1;
    a.sun_family = AF_UNIX;
    path.copy(a.sun_path, path.size());
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock >= 0 && ::bind(sock, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Hex(const std::string& spaced)
{
    std::string out;
    std::istringstream in(spaced);
    std::string tok;
    while (in >> tok)
        out += static_cast<char>(std::stoi(tok, nullptr, 16));
    return out;
}

std::string ToHex(const std::string& bytes)
{
    std::string out;
    char buf[4];
    // The byte must be unsigned: a negative char would be widened and print ff as ffffffff, too
    // long for buf.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        if (!out.empty())
            out += ' ';
        out += buf;
    }
    return out;
}

bool InstallResourceLibraries(std::string* error)
{
    ::setenv("TIRVO_SHARE_DIR", TIRVO_SHARE_DIR, 1);
    return platform::com::CopyShippedLibraries(error);
}

void ProgramFolderTest::SetUp()
{
    // Has to come first, as home(), registryFile() and tmp() all go through dir_.
    dir_ = std::make_unique<TempDir>();
    fs::create_directories(home());
    ::setenv("TIRVO_HOME", home().c_str(), 1);
    ::setenv("TIRVO_REGISTRY", registryFile().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir_->path() + "/xdg-data").c_str(), 1);
    ::unsetenv("TIRVO_TEST_LOG");
    ResetGlobals();
    platform::printer::Current() = {};
    platform::modal::TestResponder::Enable(true);
    platform::modal::TestResponder::Clear();
    // ADD_FAILURE marks the test as failed but lets it run on.
    platform::modal::TestResponder::SetUnanswered(
        [](const std::string& what) { ADD_FAILURE() << "unanswered modal: " << what; });
}

void ProgramFolderTest::TearDown()
{
    // Counted before Clear(), which would otherwise hide the leftover answers.
    EXPECT_EQ(platform::modal::TestResponder::Pending(), 0u) << "queued answers were not used";
    platform::modal::TestResponder::Clear();
    dir_.reset();
}

} // namespace testenv
