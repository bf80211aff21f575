#pragma once
// What may lie at a name in place of a file, for tables of the cases a reader
// must name as what they are (and never wait on): each made at the name, with
// the words its box names it by.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace testenv {

struct NoFileAtName {
    const char* what;
    std::function<void()> make;
    const char* words;   // "... sondern <words>"
};

// A folder, a pipe, and a link to a pipe in `elsewhere`, at `path`; Clear
// takes away what one of them left.
inline std::vector<NoFileAtName> NoFilesAt(const std::string& path, const std::string& elsewhere)
{
    const std::string pipe = elsewhere + "/pipe";
    return {
        {"a folder", [path] { std::filesystem::create_directories(path); }, "ein Ordner"},
        {"a pipe", [path] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "eine Pipe"},
        {"a link to a pipe",
         [path, elsewhere, pipe] {
             std::filesystem::create_directories(elsewhere);
             ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
             std::filesystem::create_symlink(pipe, path);
         },
         "eine Pipe"},
    };
}

inline void ClearNoFileAt(const std::string& path, const std::string& elsewhere)
{
    std::filesystem::remove_all(path);
    std::filesystem::remove(elsewhere + "/pipe");
}

} // namespace testenv
