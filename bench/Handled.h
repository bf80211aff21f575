#pragma once
// What a benchmark handled, checked against what it was given to do: a cut
// input or a pass that stopped early would otherwise report a shorter time.
#include "core/TipListStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

// The rows of the full base list.
inline constexpr int64_t kAlleReihen = 2118760;

// True when got == want; otherwise the benchmark fails, naming `what`.
inline bool Handled(benchmark::State& state, const std::string& what, int64_t got, int64_t want)
{
    if (got == want)
        return true;
    state.SkipWithError((what + ": " + std::to_string(got) + " instead of " + std::to_string(want)).c_str());
    return false;
}

// The whole rows of a list file, streamed; -1 when it cannot be read.
inline int64_t RowsOf(const std::string& list)
{
    int64_t rows = 0;
    if (!TipListStream::ReadBlocks(list, [&](const TippSatz*, int64_t n, int64_t) {
            rows += n;
            return true;
        }))
        return -1;
    return rows;
}

// True when the list at `path` holds `rows` whole rows; otherwise the
// benchmark fails.
inline bool WholeList(benchmark::State& state, const std::string& path, int64_t rows = kAlleReihen)
{
    return Handled(state, "rows of " + path, RowsOf(path), rows);
}

// The entries of a mark table that are set.
template <typename Marks>
int64_t Marked(const Marks& mark)
{
    int64_t n = 0;
    for (const auto m : mark)
        n += m != 0;
    return n;
}

// The bytes of a file; -1 when there is none.
inline int64_t SizeOf(const std::string& path)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}
