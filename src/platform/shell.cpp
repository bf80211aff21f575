#include "platform/shell.h"

#include "platform/Paths.h"
#include "platform/TestLog.h"

#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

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
    // the freedesktop trash as QtCore implements it (info file with the
    // percent-encoded path, a trash of its own on other file systems)
    // QtCore makes the Trash folder, but not a data folder that is missing
    EnsureFolder(QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).toStdString());
    return QFile::moveToTrash(QFile::decodeName(path.c_str()));
}

} // namespace platform::shell
