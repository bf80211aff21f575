#pragma once
// Each test gets its own program folder and registry file, and starts with
// fresh globals and no queued answers.
#include <gtest/gtest.h>

#include "TestPaths.h"

#include <ctime>
#include <string>

namespace testenv {

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes bytes to a file (creating parent folders).
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// A socket bound at `path`, so a socket file lies there while the
// descriptor it returns is open; -1 when none can be made.
int BindSocket(const std::string& path);
// "01 02 ff" -> bytes
std::string Hex(const std::string& spaced);
// bytes -> "01 02 ff"
std::string ToHex(const std::string& bytes);
// How often `what` occurs in text (overlapping occurrences counted).
inline size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A local date and time as the file-time functions take it.
inline std::time_t LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Copies the built resource libraries into the program folder's DLL folder
// (as start-up does from the installed files); false when that failed.
bool InstallResourceLibraries(std::string* error = nullptr);

// Fixture: TIRVO_HOME and TIRVO_REGISTRY point into a fresh temporary
// folder; globals are reset; modal answers must be queued explicitly, and an
// unanswered modal fails the test.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string home() const { return dir_->path() + "/home"; }
    std::string registryFile() const { return dir_->path() + "/registry.ini"; }
    std::string tmp(const std::string& name) const { return dir_->path() + "/" + name; }

private:
    std::unique_ptr<TempDir> dir_;
};

} // namespace testenv
