#pragma once
// For kill tests in a forked child: the child dies at its n-th step on the
// disk (each file the program notes as its own), so a test can walk every
// step of a run and check what the next start finds.
#include "core/MadeFiles.h"
#include "platform/WorkFile.h"

#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

inline int& FileStepsSeen()
{
    static int n = 0;
    return n;
}
inline int& FileStepToKillAt()
{
    static int n = 0;
    return n;
}
inline void KillAtFileStepHook(const std::string& path, bool complete)
{
    if (++FileStepsSeen() == FileStepToKillAt())
        ::raise(SIGKILL);
    MadeFiles::Note(path, complete);
}
// Arms the kill at step `step` (0: none) of the process.
inline void KillAtFileStep(int step)
{
    FileStepsSeen() = 0;
    FileStepToKillAt() = step;
    platform::SetMadeFileHook(&KillAtFileStepHook);
}

// Runs `child` in a forked process; true when it was killed.
inline bool KilledInChild(const std::function<void()>& child)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

} // namespace testenv
