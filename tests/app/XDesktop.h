/*
 * Gives a test a private X display and programs on it that own the clipboard. XDesktop starts the
 * server, reads the display's number from it, starts the window manager and waits until it
 * answers; an empty Display() means that one of these steps failed. Tests pass that name to the
 * clipboard owners, which open a connection of their own through libX11, loaded at run time. One
 * owner takes the clipboard and leaves requests unanswered, the other serves them from a thread of
 * its own. Holds() tells whether the takeover worked and should be checked before relying on an
 * owner.
 */
#pragma once
// Xvfb with openbox on a display of its own, for the end-to-end runs of the
// real program on an X display with a window manager. No program owns the
// clipboard there until one copies.
#include "E2E.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <poll.h>
#include <thread>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace testenv {

// Searches the folders of PATH in order and returns the first match as folder/program. Empty PATH
// entries are skipped, and an empty result means not found.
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
    // Joins the names not found on PATH with commas, such as "Xvfb, xprop". An empty string means
    // that all three can be run.
    static std::string Missing()
    {
        std::string missing;
        for (const char* p : {"Xvfb", "openbox", "xprop"})
            if (onPath(p).empty())
                missing += std::string(missing.empty() ? "" : ", ") + p;
        return missing;
    }

    // Leaves display_ empty when a step fails, without throwing. Processes started before the
    // failure keep running until the destructor ends them.
    XDesktop(int width, int height)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        // Width, height and colour depth as Xvfb expects them: 1280 and 800 become "1280x800x24".
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // Xvfb inherits the pipe's write end, picks a free display and writes its number there,
        // ended by a newline. The parent must close its own copy of that end afterwards: otherwise
        // a server that dies early would leave the read below waiting forever.
        server_ = spawn({onPath("Xvfb"), "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                         "tcp"},
                        {});
        ::close(fds[1]);
        // the display's number comes once the server takes clients
        std::string number;
        char c;
        // Reads byte by byte up to the newline, or to the end of the pipe when the server has
        // gone.
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        // No digits came, so there is no server to talk to and display_ stays empty.
        if (number.empty())
            return;
        display_ = ":" + number;
        // The window manager can start only now, since it needs the display's number in its
        // environment.
        wm_ = spawn({onPath("openbox")}, {"DISPLAY=" + display_});
        // the window manager is there once it has announced itself on the root
        for (int tries = 0; tries < 600 && !managed(); ++tries)
            ::usleep(50 * 1000);
        // The waiting above ends after 600 pauses of 50 ms, 30 seconds plus the time xprop takes.
        // A display without a window manager counts as none, so its name is withdrawn.
        if (!managed())
            display_.clear();
    }
    ~XDesktop()
    {
        // Ends the window manager before the server it is connected to, and waits for each so that
        // no zombie stays behind. The test for p > 0 matters: kill() with -1 would signal every
        // process the user may signal.
        for (pid_t p : {wm_, server_})
            if (p > 0) {
                ::kill(p, SIGTERM);
                ::waitpid(p, nullptr, 0);
            }
    }
    const std::string& Display() const { return display_; }

private:
    // Asks xprop for the property in which a window manager names its check window. While the
    // property is unset the output has no "window id", so the answer is false, as it is when xprop
    // cannot be run.
    bool managed() const
    {
        const std::string cmd = "DISPLAY=" + display_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
        FILE* f = ::popen(cmd.c_str(), "r");
        if (!f)
            return false;
        std::string out;
        char buf[256];
        // Long output arrives in pieces of up to 255 characters; joining them first keeps a phrase
        // split between two pieces findable.
        while (std::fgets(buf, sizeof buf, f))
            out += buf;
        ::pclose(f);
        return out.find("window id") != std::string::npos;
    }
    // Starts argv[0], which has to be a path because posix_spawn does not search PATH, with
    // `extra` added to the inherited environment. Returns the process id, or -1 on failure.
    static pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extra)
    {
        std::vector<std::string> env(extra);
        // An inherited DISPLAY is dropped, or the child could see two entries and connect to the
        // user's own desktop. rfind from position 0 tests only the start of the entry.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0)
                env.push_back(*e);
        std::vector<char*> a = testenv::CStrings(argv), e = testenv::CStrings(env);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        // Silences output and errors in the child only. Other descriptors stay open there, which
        // the server needs for the pipe given with -displayfd.
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        // On failure the id is set back to -1, the value the destructor skips.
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
    // Checks only that the programs exist; a test creates its XDesktop itself. FAIL() returns from
    // the method, so a required desktop ends in a failure and does not reach the skip.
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
    // Any failure on the way leaves holds_ false; nothing is thrown.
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
        // The connection is opened last, once all the functions are found. A display_ that is not
        // null therefore implies a usable close_, on which Quit() relies.
        if (!open || !root || !window || !atom || !own || !owner || !close_ || !(display_ = open(display.c_str())))
            return;
        // A 1 by 1 window that is never shown; it exists only because a selection has to be owned
        // by a window.
        const unsigned long w = window(display_, root(display_), 0, 0, 1, 1, 0, 0, 0);
        const unsigned long clipboard = atom(display_, "CLIPBOARD", 0);
        own(display_, clipboard, w, 0);
        // Asking for the owner waits for the server's reply, so the requests before it have been
        // carried out by then. No event is read afterwards, which is why later requests for the
        // clipboard stay unanswered.
        holds_ = owner(display_, clipboard) == w;
    }
    ~SilentClipboardOwner() { Quit(); }
    bool Holds() const { return holds_; }
    // Closing the connection makes the server destroy the window, and the clipboard loses its
    // owner. The pointer is cleared so that the destructor's call after an explicit Quit() does
    // nothing.
    void Quit()
    {
        if (display_)
            close_(display_);
        display_ = nullptr;
    }

private:
    void* display_ = nullptr;
    int (*close_)(void*) = nullptr;
    // The result at construction; Quit() does not reset it.
    bool holds_ = false;
};

// A program that copied: it holds the X clipboard and the selection of
// `display` and hands over `formats` (target name, bytes), as a desktop
// program does: the list of formats at once, the bytes after `late` (a
// program slow to hand them over), texts over 64 KB in parts of 64 KB with
// their size announced first. It counts the bytes it handed over.
class ServingClipboardOwner {
public:
    // The thread starts as the last step, when formats, atoms and window are complete. From then
    // on only serve() uses the connection, until the destructor has joined the thread.
    ServingClipboardOwner(const std::string& display, std::map<std::string, std::string> formats,
                          std::chrono::milliseconds late = {})
        : formats_(std::move(formats)), late_(late)
    {
        void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11)
            return;
        bool all = true;
        // Looks up one function and casts it to the type of the member it fills. One name not
        // found makes `all` false for good.
        auto get = [&all, x11](const char* name, auto& fn) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(x11, name));
            all = all && fn;
        };
        get("XOpenDisplay", x_.open);
        get("XCloseDisplay", x_.close);
        get("XDefaultRootWindow", x_.root);
        get("XCreateSimpleWindow", x_.window);
        get("XInternAtom", x_.atom);
        get("XSetSelectionOwner", x_.own);
        get("XGetSelectionOwner", x_.owner);
        get("XPending", x_.pending);
        get("XNextEvent", x_.next);
        get("XChangeProperty", x_.change);
        get("XSendEvent", x_.send);
        get("XSelectInput", x_.select);
        get("XFlush", x_.flush);
        get("XConnectionNumber", x_.fd);
        get("XSetErrorHandler", x_.onError);
        if (!all || !(d_ = x_.open(display.c_str())))
            return;
        // a requestor that gave up may have destroyed its window: an error
        // the owner outlives, as desktop programs do
        x_.onError([](void*, void*) { return 0; });
        w_ = x_.window(d_, x_.root(d_), 0, 0, 1, 1, 0, 0, 0);
        targets_ = x_.atom(d_, "TARGETS", 0);
        incr_ = x_.atom(d_, "INCR", 0);
        const unsigned long clipboard = x_.atom(d_, "CLIPBOARD", 0);
        // Atom numbers are given out by each server, so the names are turned into atoms at run
        // time and mapped back for the requests that arrive.
        for (const auto& [name, bytes] : formats_)
            atoms_[x_.atom(d_, name.c_str(), 0)] = name;
        x_.own(d_, clipboard, w_, 0);
        x_.own(d_, kPrimary, w_, 0);
        // True only if both selections were won. The two queries also wait for the server to have
        // handled the requests before them.
        holds_ = x_.owner(d_, clipboard) == w_ && x_.owner(d_, kPrimary) == w_;
        x_.flush(d_);
        thread_ = std::thread([this] { serve(); });
    }
    ~ServingClipboardOwner()
    {
        // The order matters: stop the thread, wait for it, then close the connection it was using.
        // After an early return of the constructor there is no thread, and perhaps no connection.
        quit_ = true;
        if (thread_.joinable())
            thread_.join();
        if (d_)
            x_.close(d_);
    }
    bool Holds() const { return holds_; }
    // the bytes of its formats handed over so far
    size_t Handed() const { return handed_; }

private:
    static constexpr unsigned long kPrimary = 1, kAtom = 4;
    static constexpr int kPropertyNotify = 28, kSelectionRequest = 30, kSelectionNotify = 31;
    // A text of exactly 65536 bytes still goes in one piece; from 65537 on it goes in parts.
    static constexpr size_t kPart = 64 * 1024;
    // Laid out field by field like Xlib's XSelectionRequestEvent, as are the two structs below
    // like their events. Changing the order or a type would make the fields read wrong memory.
    struct Request {
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        unsigned long owner, requestor, selection, target, property, time;
    };
    struct Notify {
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        unsigned long requestor, selection, target, property, time;
    };
    struct Property {
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        unsigned long window, atom, time;
        int state;
    };
    // XNextEvent fills a whole XEvent, so the union must be as large as that one; `pad` sees to
    // it. Each member begins with `type`, which tells which of them applies.
    union Event {
        int type;
        Request request;
        Notify notify;
        Property property;
        long pad[24];
    };
    // a text handed over in parts
    struct Transfer {
        unsigned long requestor, property, type;
        // Points into formats_, which must not change while a transfer runs.
        const std::string* bytes;
        size_t at = 0;
    };

    // Each round reads the events that have come in, answers the requests that are due, sends the
    // output and then sleeps up to 10 ms. The short sleep lets it notice quit_ and the due times
    // even when no event arrives.
    void serve()
    {
        std::vector<std::pair<std::chrono::steady_clock::time_point, Request>> waiting;
        std::vector<Transfer> transfers;
        pollfd fd{x_.fd(d_), POLLIN, 0};
        while (!quit_) {
            // Empties the whole queue before sleeping: events that Xlib has already read from the
            // socket would no longer wake poll().
            while (x_.pending(d_)) {
                Event e{};
                x_.next(d_, &e);
                if (e.type == kSelectionRequest) {
                    Request r = e.request;
                    // Older clients may name no property; by convention the target's atom then
                    // serves as the property.
                    if (!r.property)
                        r.property = r.target;
                    if (r.target == targets_)
                        answer(r, true, transfers);
                    else
                        waiting.emplace_back(std::chrono::steady_clock::now() + late_, r);
                } else if (e.type == kPropertyNotify && e.property.state == 1) {
                    // the requestor took a part: the next one
                    for (auto it = transfers.begin(); it != transfers.end(); ++it)
                        if (it->requestor == e.property.window && it->property == e.property.atom) {
                            // A text of 150000 bytes goes out as 65536, 65536, 18928 and finally 0
                            // bytes. The empty part tells the requestor that the text is complete,
                            // so the transfer is dropped only after it.
                            const size_t n = std::min(kPart, it->bytes->size() - it->at);
                            x_.change(d_, it->requestor, it->property, it->type, 8, 0,
                                      reinterpret_cast<const unsigned char*>(it->bytes->data() + it->at),
                                      static_cast<int>(n));
                            it->at += n;
                            handed_ += n;
                            if (n == 0)
                                transfers.erase(it);
                            // Needed after the erase, which leaves the iterator invalid; it also
                            // limits each deletion of the property to one part.
                            break;
                        }
                }
            }
            // With a delay of zero a request is due at once and is answered in the round in which
            // it was read.
            for (auto it = waiting.begin(); it != waiting.end();)
                if (it->first <= std::chrono::steady_clock::now()) {
                    answer(it->second, false, transfers);
                    it = waiting.erase(it);
                } else {
                    ++it;
                }
            // Sends the buffered replies before the sleep, or the requestor would wait for them
            // longer.
            x_.flush(d_);
            ::poll(&fd, 1, 10);
        }
    }

    // Writes the reply into the requestor's property and then notifies it. Depending on the target
    // that is the list of formats, a refusal, the announcement of a transfer in parts, or the
    // bytes themselves.
    void answer(const Request& r, bool targets, std::vector<Transfer>& transfers)
    {
        Event n{};
        n.notify = {kSelectionNotify, 0, 1, d_, r.requestor, r.selection, r.target, r.property, r.time};
        const auto format = atoms_.find(r.target);
        if (targets) {
            // Xlib takes items of format 32 as an array of long, even where long has 64 bits. With
            // two formats the list has three entries, as TARGETS names itself too.
            std::vector<long> list = {static_cast<long>(targets_)};
            for (const auto& [atom, name] : atoms_)
                list.push_back(static_cast<long>(atom));
            x_.change(d_, r.requestor, r.property, kAtom, 32, 0, reinterpret_cast<const unsigned char*>(list.data()),
                      static_cast<int>(list.size()));
        } else if (format == atoms_.end()) {
            // A notification without a property tells the requestor that the format is not
            // available.
            n.notify.property = 0;
        } else if (const std::string& bytes = formats_.at(format->second); bytes.size() > kPart) {
            // Asks for property changes on the requestor's window before the size is written.
            // Otherwise its deletion of the property could go unseen and the first part would
            // never be sent.
            x_.select(d_, r.requestor, 1L << 22);
            const long size = static_cast<long>(bytes.size());
            x_.change(d_, r.requestor, r.property, incr_, 32, 0, reinterpret_cast<const unsigned char*>(&size), 1);
            transfers.push_back({r.requestor, r.property, r.target, &bytes});
        } else {
            x_.change(d_, r.requestor, r.property, r.target, 8, 0,
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
            handed_ += bytes.size();
        }
        // Sent after the property has been written, so the requestor finds the content when it
        // looks.
        x_.send(d_, r.requestor, 0, 0, &n);
    }

    // Xlib's functions with plain types in place of its own: void* for the display, unsigned long
    // for windows and atoms. No X11 header checks these signatures, so they have to match the
    // library's.
    struct {
        void* (*open)(const char*) = nullptr;
        int (*close)(void*) = nullptr;
        unsigned long (*root)(void*) = nullptr;
        unsigned long (*window)(void*, unsigned long, int, int, unsigned, unsigned, unsigned, unsigned long,
                                unsigned long) = nullptr;
        unsigned long (*atom)(void*, const char*, int) = nullptr;
        int (*own)(void*, unsigned long, unsigned long, unsigned long) = nullptr;
        unsigned long (*owner)(void*, unsigned long) = nullptr;
        int (*pending)(void*) = nullptr;
        int (*next)(void*, void*) = nullptr;
        int (*change)(void*, unsigned long, unsigned long, unsigned long, int, int, const unsigned char*,
                      int) = nullptr;
        int (*send)(void*, unsigned long, int, long, void*) = nullptr;
        int (*select)(void*, unsigned long, long) = nullptr;
        int (*flush)(void*) = nullptr;
        int (*fd)(void*) = nullptr;
        using Handler = int (*)(void*, void*);
        // The handler applies to the whole process, not to one connection. Xlib's default one
        // would end the test program on an error.
        Handler (*onError)(Handler) = nullptr;
    } x_;
    std::map<std::string, std::string> formats_;
    std::map<unsigned long, std::string> atoms_;
    std::chrono::milliseconds late_;
    void* d_ = nullptr;
    unsigned long w_ = 0, targets_ = 0, incr_ = 0;
    bool holds_ = false;
    // Shared between the test's thread and serve(), hence atomic.
    std::atomic<bool> quit_{false};
    std::atomic<size_t> handed_{0};
    std::thread thread_;
};

} // namespace testenv
