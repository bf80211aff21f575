#pragma once
// The real executable started by end-to-end tests, driven only through its
// test environment variables, and the one prepared program folder they share.
#include "TestEnv.h"

#include "platform/TextFile.h"

#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace testenv {

// Answers to the modals a plain first start meets; start-up steps that ask
// something add theirs here.
inline const std::vector<std::string>& FirstStartAnswers()
{
    static const std::vector<std::string> answers = {
        "msgbox OK", // the base file is generated
    };
    return answers;
}

struct RunResult {
    int exitCode = -1;
    std::string log; // TIRVO_TEST_LOG
};

// Starts the program with `args`, the answers given and the environment of
// the test plus `extraEnv` ("NAME=value"); answers and log live in workDir.
inline RunResult RunProgram(const std::string& workDir, const std::vector<std::string>& args,
                            const std::vector<std::string>& answers, const std::vector<std::string>& extraEnv)
{
    const std::string answerFile = workDir + "/answers.txt", logFile = workDir + "/testlog.txt";
    WriteFile(answerFile, platform::JoinCrLf(answers));
    std::filesystem::remove(logFile);
    std::vector<std::string> set = {"TIRVO_TEST_ANSWERS=" + answerFile, "TIRVO_TEST_LOG=" + logFile,
                                    "QT_QPA_PLATFORM=offscreen"};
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
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> a, e;
    for (auto& s : argv)
        a.push_back(s.data());
    a.push_back(nullptr);
    for (auto& s : env)
        e.push_back(s.data());
    e.push_back(nullptr);
    RunResult r;
    pid_t pid;
    if (posix_spawnp(&pid, "timeout", nullptr, nullptr, a.data(), e.data()) != 0)
        return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = ReadFile(logFile);
    return r;
}

// One first start, shared by the end-to-end tests that need no first start
// of their own.
inline std::unique_ptr<TempDir>& PreparedProgramFolder()
{
    static std::unique_ptr<TempDir> dir;
    return dir;
}

// Lays the prepared DAT folder into `home`: the pristine base file is linked
// (the program only ever reads it), every other file copied; the working
// copy is left for the start to make. False (with the first start's log)
// when the first start failed.
inline bool UsePreparedProgramFolder(const std::string& home, std::string* failure = nullptr)
{
    namespace fs = std::filesystem;
    if (!PreparedProgramFolder()) {
        auto dir = std::make_unique<TempDir>();
        RunResult r = RunProgram(dir->path(), {}, FirstStartAnswers(),
                                 {"TIRVO_TEST_CLOSE_AFTER_START=1", "TIRVO_HOME=" + dir->path() + "/home",
                                  "TIRVO_REGISTRY=" + dir->path() + "/registry.ini"});
        if (r.exitCode != 0) {
            if (failure)
                *failure = r.log;
            return false;
        }
        PreparedProgramFolder() = std::move(dir);
    }
    const fs::path from = PreparedProgramFolder()->path() + "/home/DAT";
    fs::create_directories(home + "/DAT");
    for (const auto& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        const fs::path to = home + "/DAT/" + name;
        if (name == "5aus50.dat")
            continue;
        std::error_code ec;
        if (name == "5aus50.da0")
            fs::create_hard_link(e.path(), to, ec);
        if (name != "5aus50.da0" || ec)
            fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing);
    }
    return true;
}

} // namespace testenv
