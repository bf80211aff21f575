#include "platform/shell.h"

#include "platform/Paths.h"
#include "platform/TestLog.h"

#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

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

int spawn(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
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
