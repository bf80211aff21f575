#pragma once
// The real executable started in a program folder of the test and driven
// only through its test environment variables.
#include "TestEnv.h"
#include "platform/FolderLock.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testenv {

// Texts as the null-ended array of C strings that exec takes.
inline std::vector<char*> CStrings(std::vector<std::string>& texts)
{
    std::vector<char*> out;
    for (auto& s : texts)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

class ProgramE2E : public testenv::ProgramFolderTest {
    // the program folder of each program started and not yet waited for
    std::map<pid_t, std::string> launchedHome_;

protected:
    // Answers to the modals a plain first start meets; later start-up steps
    // that ask something add theirs here.
    std::vector<std::string> firstStartAnswers = {
        "msgbox OK", // the base file is generated
    };

    // One first start, shared by the tests that need no first start of their
    // own: its DAT folder is laid into the test's program folder. The
    // pristine base file is linked (the program only ever reads it), every
    // other file copied; the working copy is left for the start to make.
    static std::unique_ptr<TempDir>& prepared()
    {
        static std::unique_ptr<TempDir> dir;
        return dir;
    }
    void usePreparedProgramFolder()
    {
        if (!prepared()) {
            auto dir = std::make_unique<TempDir>();
            Result r = start({}, firstStartAnswers,
                             {"TIRVO_TEST_CLOSE_AFTER_START=1", "TIRVO_HOME=" + dir->path() + "/home",
                              "TIRVO_REGISTRY=" + dir->path() + "/registry.ini"});
            ASSERT_EQ(r.exitCode, 0) << r.log;
            prepared() = std::move(dir);
        }
        const std::filesystem::path from = prepared()->path() + "/home/DAT";
        std::filesystem::create_directories(home() + "/DAT");
        for (const auto& e : std::filesystem::directory_iterator(from)) {
            const std::string name = e.path().filename().string();
            const std::filesystem::path to = home() + "/DAT/" + name;
            if (name == "5aus50.dat")
                continue;
            std::error_code ec;
            if (name == "5aus50.da0")
                std::filesystem::create_hard_link(e.path(), to, ec);
            if (name != "5aus50.da0" || ec)
                std::filesystem::copy_file(e.path(), to, std::filesystem::copy_options::overwrite_existing);
        }
    }

    struct Result {
        int exitCode = -1;
        std::string log; // TIRVO_TEST_LOG
    };

    // The closing main window asks whether to keep its place; the runs of
    // these tests are told not to ask unless a test wants the question.
    bool askWindowPosition = false;
    // Started without the capabilities that let root pass a file's
    // permissions, so a file the test closes (mode 000, a folder without x)
    // is closed to the program as to a user; the program folder stays the
    // test's, so all else goes as before. A test run as a user has none.
    bool closedFilesStayClosed = false;
    // Without a slip type the main window's load shows the slip options; the
    // runs get this one unless their main INI names another. A test that
    // wants the first-start options sets it empty.
    std::string slipType = "Bayern";
    // The tip folder of a run with slipType.
    std::string tipFolder() { return home() + (slipType.empty() ? "" : "/" + slipType) + "/QX5aus50_2aus12"; }
    // the prepared program folder with its tip folder made, as most list tests start
    std::string usePreparedTipFolder()
    {
        usePreparedProgramFolder();
        std::filesystem::create_directories(tipFolder());
        return tipFolder();
    }

    Result start(const std::vector<std::string>& args, const std::vector<std::string>& answers,
                 const std::vector<std::string>& extraEnv = {{"TIRVO_TEST_CLOSE_AFTER_START=1"}})
    {
        return finish(launch(args, answers, extraEnv));
    }

    // The program started without waiting for it: its process group (the
    // program and the timeout around it), which a test may kill; finish()
    // waits for its end.
    pid_t launch(const std::vector<std::string>& args, const std::vector<std::string>& answers,
                 const std::vector<std::string>& extraEnv = {{"TIRVO_TEST_CLOSE_AFTER_START=1"}})
    {
        std::string homeDir = home();
        for (const auto& e : extraEnv)
            if (e.rfind("TIRVO_HOME=", 0) == 0)
                homeDir = e.substr(11);
        if (!askWindowPosition && std::filesystem::is_directory(std::filesystem::path(homeDir).parent_path())) {
            std::filesystem::create_directories(homeDir + "/INI");
            platform::profile::WriteString("FRMMAIN", "DontAscSave", "1", homeDir + "/INI/TIRVO2022.ini");
        }
        const std::string ini = homeDir + "/INI/TIRVO2022.ini";
        if (!slipType.empty() && std::filesystem::is_directory(std::filesystem::path(homeDir).parent_path()) &&
            platform::profile::GetString("SPIELSCHEIN", "TYP", "", ini).empty()) {
            std::filesystem::create_directories(homeDir + "/INI");
            platform::profile::WriteString("SPIELSCHEIN", "TYP", slipType, ini);
        }
        std::string answerFile = tmp("answers.txt"), logFile = tmp("testlog.txt");
        WriteFile(answerFile, platform::JoinCrLf(answers));
        std::filesystem::remove(logFile);
        std::vector<std::string> set = {"TIRVO_TEST_ANSWERS=" + answerFile, "TIRVO_TEST_LOG=" + logFile,
                                        "QT_QPA_PLATFORM=offscreen"};
        // a test's own value of a variable replaces the default above
        for (const auto& x : extraEnv)
            std::erase_if(set, [&](const std::string& s) {
                return s.substr(0, s.find('=') + 1) == x.substr(0, x.find('=') + 1);
            });
        set.insert(set.end(), extraEnv.begin(), extraEnv.end());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string var = *e;
            bool overridden = false;
            for (const auto& s : set)
                overridden |= var.substr(0, var.find('=') + 1) == s.substr(0, s.find('=') + 1);
            if (!overridden)
                env.push_back(var);
        }
        env.insert(env.end(), set.begin(), set.end());
        // a program that hangs fails the test instead of the whole run
        std::vector<std::string> argv = {"timeout", "120", TIRVO_EXE};
        if (closedFilesStayClosed && ::geteuid() == 0)
            argv.insert(argv.begin(), {"setpriv", "--bounding-set", "-dac_override,-dac_read_search,-fowner",
                                       "--inh-caps=-all"});
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> a = CStrings(argv), e = CStrings(env);
        pid_t pid;
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);   // pgroup 0: its own group
        const int failed = posix_spawnp(&pid, argv[0].c_str(), nullptr, &attr, a.data(), e.data());
        posix_spawnattr_destroy(&attr);
        if (!failed)
            launchedHome_[pid] = homeDir;
        return failed ? -1 : pid;
    }

    // The write end of the test's pipe `halt` once the launched program
    // waits at it (its script's `made … halt`), or -1 when the program ended
    // first; the program goes on once the test closes it.
    int heldAt(pid_t pid, const std::string& halt)
    {
        int held = -1;
        for (int i = 0; i < 120000 && held < 0; ++i) {
            held = ::open(halt.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            siginfo_t info{};
            if (held < 0 && ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == pid)
                break;
            if (held < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return held;
    }

    Result finish(pid_t pid)
    {
        Result r;
        if (pid <= 0)
            return r;
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // a killed group's timeout can be reaped before the program has let go
        // of its folder; the next start would find the folder still in use
        if (const auto at = launchedHome_.find(pid); at != launchedHome_.end()) {
            for (int i = 0; i < 6000 && platform::FolderLockHolder(at->second) != 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            launchedHome_.erase(at);
        }
        r.log = ReadFile(tmp("testlog.txt"));
        return r;
    }

    std::vector<std::string> startLog() { return platform::SplitLines(ReadFile(home() + "/PROGRAMMSTART.LOG")); }
    std::string mainIni() { return home() + "/INI/TIRVO2022.ini"; }
    // the program's note of the files it made beside lists
    std::string madeFilesIni() { return home() + "/INI/GemachteDateien.ini"; }

    static bool contains(const std::vector<std::string>& lines, const std::string& prefix)
    {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
};

} // namespace testenv
