#pragma once
// End-to-end runs on a list in the tip folder: the list and its companion
// file, a script file for the run, and the lines of a dumped file.
#include "E2E.h"
#include "platform/TextFile.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testenv {

class ListE2E : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        folder = home() + "/QX5aus50_2aus12";
        std::filesystem::create_directories(folder);
        list = folder + "/Reihen.qxt";
        ini = folder + "/Reihen.ini";
    }
    std::string script(const std::vector<std::string>& lines)
    {
        const std::string path = tmp("script.txt");
        WriteFile(path, platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + path;
    }
    std::vector<std::string> lines(const std::string& file) { return platform::SplitLines(ReadFile(file)); }
    // the lines of the modal log that name `title`
    static std::vector<std::string> boxes(const std::string& log, const std::string& title)
    {
        std::vector<std::string> found;
        for (const std::string& l : platform::SplitLines(log))
            if (l.rfind("msgbox\t" + title + "\t", 0) == 0)
                found.push_back(l);
        return found;
    }

    // Kills the program `pid` once it waits on the pipe `halt` (the script
    // step `halt`, on a pipe no one writes). False when it ended first.
    bool killedAtHalt(pid_t pid, const std::string& halt)
    {
        if (pid <= 0)
            return false;
        for (int i = 0; i < 120000; ++i) {
            // the pipe opens for writing once the program waits at it
            const int fd = ::open(halt.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::kill(-pid, SIGKILL);
                finish(pid);
                ::close(fd);
                return true;
            }
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(-pid, SIGKILL);
        finish(pid);
        return false;
    }

    std::string folder, list, ini;
};

} // namespace testenv
