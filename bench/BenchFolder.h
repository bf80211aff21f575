#pragma once
// A temporary folder for one benchmark run, removed when the run ends.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

struct BenchFolder {
    std::string dir;
    explicit BenchFolder(const std::string& tag)
        : dir((std::filesystem::temp_directory_path() / ("tirvo-bench-" + tag + "-" + std::to_string(::getpid())))
                  .string())
    {
        std::filesystem::create_directories(dir);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
