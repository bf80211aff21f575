#pragma once
// The 101 shared real draws as a draw record file, with made-up quotas in
// cents, for the evaluations over the draw history. Each benchmark program
// includes this once: it also points the tests' draw reader at the fixtures
// beside these sources.
#include "../tests/common/RealDraws.h"

#include "core/Records.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace testpaths {
const char* FixturesDir()
{
    static const std::string dir =
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/fixtures").string();
    return dir.c_str();
}
} // namespace testpaths

inline std::string EchteZiehungenDatei(const std::string& path)
{
    auto out = testenv::RealDraws();
    for (size_t i = 0; i < out.size(); ++i)
        for (int k = 0; k < 13; ++k)
            out[i].Quote[k] = static_cast<double>((i * 7919 + static_cast<size_t>(k) * 104729) % 100000) / 100.0 + 5.0;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(ZiehungSatz)));
    return path;
}
