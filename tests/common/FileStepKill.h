#pragma once
// For kill tests in a forked child: the child dies at its n-th step on the
// disk (each file the program notes as its own), so a test can walk every
// step of a run and check what the next start finds.
#include "core/MadeFiles.h"
#include "platform/WorkFile.h"

#include <gtest/gtest.h>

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
// A step on the disk noted as the program notes it, with `kill` in it: a
// file begun is noted as it is made, so a kill comes after that note; a file
// put in place is noted after its rename, so a kill comes between the two.
inline void NoteAroundKill(const std::string& path, bool complete, bool kill)
{
    if (!complete)
        MadeFiles::Note(path, complete);
    if (kill)
        ::raise(SIGKILL);
    if (complete)
        MadeFiles::Note(path, complete);
}
inline void KillAtFileStepHook(const std::string& path, bool complete)
{
    // the note's own files are no steps of the run
    if (!MadeFiles::WritingNote())
        NoteAroundKill(path, complete, ++FileStepsSeen() == FileStepToKillAt());
}
// A removal of one of the program's files as a step of its own: the kill
// comes right after the file is gone.
inline void KillAtRemovalHook(const std::string&)
{
    if (!MadeFiles::WritingNote() && ++FileStepsSeen() == FileStepToKillAt())
        ::raise(SIGKILL);
}
// Arms the kill at step `step` (0: none) of the process; with `removals`
// each removal is a step as well.
inline void KillAtFileStep(int step, bool removals = false)
{
    FileStepsSeen() = 0;
    FileStepToKillAt() = step;
    platform::SetMadeFileHook(&KillAtFileStepHook);
    platform::SetRemovedFileHook(removals ? &KillAtRemovalHook : nullptr);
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

// Every file step of `run` in turn: the files put as they were (`reset`),
// `run` killed at that step in a child, then `check(killed)` on what the
// next start finds; up to the first step the run outlives.
inline void KillAtEachFileStep(const std::function<void()>& reset, const std::function<void()>& run,
                               const std::function<void(bool killed)>& check, bool removals = false)
{
    for (int step = 1;; ++step) {
        SCOPED_TRACE("file step " + std::to_string(step));
        reset();
        const bool killed = KilledInChild([&] {
            KillAtFileStep(step, removals);
            run();
        });
        check(killed);
        if (!killed)
            return;
    }
}

} // namespace testenv
