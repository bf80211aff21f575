#include "platform/shell.h"

#include "platform/Paths.h"
#include "platform/TestLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace platform::shell {

namespace {
bool logInstead(const std::string& what)
{
    AppendTestLog("shell", "", what);
    const char* p = std::getenv("TIRVO_SHELL_LOG");
    if (!p || !*p)
        return false;
    if (FILE* f = std::fopen(p, "ab")) {
        std::string line = what + "\n";
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
    return true;
}

// The child's id, or the error of posix_spawnp (negated).
pid_t spawnChild(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); err != 0)
        return -err;
    return pid;
}

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int spawn(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    pid_t pid = spawnChild(program, args);
    if (pid < 0)
        return -1;
    if (!wait)
        return 0;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

bool Open(const std::string& target)
{
    if (logInstead("open " + target))
        return true;
    return spawn("xdg-open", {target}, false) == 0;
}

int Start(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    std::string line = "start " + program;
    for (const auto& a : args)
        line += " " + a;
    if (logInstead(line))
        return 0;
    return spawn(program, args, wait);
}

WaitResult StartAndWait(const std::string& program, const std::vector<std::string>& args, int timeoutMs)
{
    std::string line = "start " + program;
    for (const auto& a : args)
        line += " " + a;
    if (logInstead(line))
        return {true, true, 0, 0};
    WaitResult r;
    pid_t pid = spawnChild(program, args);
    if (pid < 0) {
        r.error = -pid;
        return r;
    }
    r.started = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            r.finished = true;
            r.exitCode = exitCodeOf(status);
            return r;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // left running: collected when it ends, so it leaves no zombie behind
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return r;
}

bool MoveToTrash(const std::string& path)
{
    if (logInstead("trash " + path))
        return true;
    std::error_code ec;
    fs::path src(path);
    if (!fs::exists(src, ec))
        return false;
    std::string data;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        data = x;
    else
        data = std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.local/share";
    fs::path trash = fs::path(data) / "Trash";
    fs::create_directories(trash / "files", ec);
    fs::create_directories(trash / "info", ec);
    std::string name = src.filename().string();
    fs::path dest = trash / "files" / name;
    for (int n = 2; fs::exists(dest, ec) || fs::exists(trash / "info" / (dest.filename().string() + ".trashinfo"), ec); ++n)
        dest = trash / "files" / (src.stem().string() + "." + std::to_string(n) + src.extension().string());
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
    std::string info = "[Trash Info]\nPath=" + fs::absolute(src, ec).string() + "\nDeletionDate=" + stamp + "\n";
    fs::path infoPath = trash / "info" / (dest.filename().string() + ".trashinfo");
    if (FILE* f = std::fopen(infoPath.c_str(), "wb")) {
        std::fwrite(info.data(), 1, info.size(), f);
        std::fclose(f);
    }
    fs::rename(src, dest, ec);
    if (ec) {
        // another file system: copy, then remove
        fs::copy(src, dest, fs::copy_options::recursive, ec);
        if (!ec)
            fs::remove_all(src, ec);
    }
    if (ec) {
        fs::remove(infoPath, ec);
        return false;
    }
    return true;
}

} // namespace platform::shell
