#pragma once
// Xvfb with openbox on a display of its own, for the end-to-end runs of the
// real program on an X display with a window manager. No program owns the
// clipboard there until one copies.
#include "E2E.h"

#include <csignal>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testenv {

inline std::string onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return dir + "/" + program;
    return {};
}

// Xvfb with openbox on a display that Xvfb picks free.
class XDesktop {
public:
    static std::string Missing()
    {
        std::string missing;
        for (const char* p : {"Xvfb", "openbox", "xprop"})
            if (onPath(p).empty())
                missing += std::string(missing.empty() ? "" : ", ") + p;
        return missing;
    }

    XDesktop(int width, int height)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        server_ = spawn({onPath("Xvfb"), "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                         "tcp"},
                        {});
        ::close(fds[1]);
        // the display's number comes once the server takes clients
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            return;
        display_ = ":" + number;
        wm_ = spawn({onPath("openbox")}, {"DISPLAY=" + display_});
        // the window manager is there once it has announced itself on the root
        for (int tries = 0; tries < 600 && !managed(); ++tries)
            ::usleep(50 * 1000);
        if (!managed())
            display_.clear();
    }
    ~XDesktop()
    {
        for (pid_t p : {wm_, server_})
            if (p > 0) {
                ::kill(p, SIGTERM);
                ::waitpid(p, nullptr, 0);
            }
    }
    const std::string& Display() const { return display_; }

private:
    bool managed() const
    {
        const std::string cmd = "DISPLAY=" + display_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
        FILE* f = ::popen(cmd.c_str(), "r");
        if (!f)
            return false;
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, f))
            out += buf;
        ::pclose(f);
        return out.find("window id") != std::string::npos;
    }
    static pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extra)
    {
        std::vector<std::string> env(extra);
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0)
                env.push_back(*e);
        std::vector<char*> a = testenv::CStrings(argv), e = testenv::CStrings(env);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, a[0], &quiet, nullptr, a.data(), e.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&quiet);
        return pid;
    }

    pid_t server_ = -1, wm_ = -1;
    std::string display_;
};

// The real program's runs on such a desktop: skipped, saying why, where
// Xvfb, openbox or xprop is missing (failed under scripts/test.sh).
class XDesktopE2E : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        const std::string missing = XDesktop::Missing();
        if (!missing.empty() && std::getenv("TIRVO_DESKTOP_REQUIRED"))
            FAIL() << "no X display to test on: " << missing << " missing; run scripts/setup.sh";
        if (!missing.empty())
            GTEST_SKIP() << "no X display to test on: " << missing
                         << " missing (scripts/setup.sh installs xvfb, openbox and x11-utils)";
    }
};

// A program that takes the X clipboard of `display` and then answers no
// request for it, as one that hangs or is stopped; or, after Quit(), one
// that has quit.
class SilentClipboardOwner {
public:
    explicit SilentClipboardOwner(const std::string& display)
    {
        void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11)
            return;
        auto open = reinterpret_cast<void* (*)(const char*)>(::dlsym(x11, "XOpenDisplay"));
        auto root = reinterpret_cast<unsigned long (*)(void*)>(::dlsym(x11, "XDefaultRootWindow"));
        auto window = reinterpret_cast<unsigned long (*)(void*, unsigned long, int, int, unsigned, unsigned, unsigned,
                                                         unsigned long, unsigned long)>(
            ::dlsym(x11, "XCreateSimpleWindow"));
        auto atom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(::dlsym(x11, "XInternAtom"));
        auto own = reinterpret_cast<int (*)(void*, unsigned long, unsigned long, unsigned long)>(
            ::dlsym(x11, "XSetSelectionOwner"));
        auto owner = reinterpret_cast<unsigned long (*)(void*, unsigned long)>(::dlsym(x11, "XGetSelectionOwner"));
        close_ = reinterpret_cast<int (*)(void*)>(::dlsym(x11, "XCloseDisplay"));
        if (!open || !root || !window || !atom || !own || !owner || !close_ || !(display_ = open(display.c_str())))
            return;
        const unsigned long w = window(display_, root(display_), 0, 0, 1, 1, 0, 0, 0);
        const unsigned long clipboard = atom(display_, "CLIPBOARD", 0);
        own(display_, clipboard, w, 0);
        holds_ = owner(display_, clipboard) == w;
    }
    ~SilentClipboardOwner() { Quit(); }
    bool Holds() const { return holds_; }
    void Quit()
    {
        if (display_)
            close_(display_);
        display_ = nullptr;
    }

private:
    void* display_ = nullptr;
    int (*close_)(void*) = nullptr;
    bool holds_ = false;
};

} // namespace testenv
