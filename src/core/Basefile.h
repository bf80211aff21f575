#pragma once
// The base file: every combination of 5 of 50 as a tip-list row in
// lexicographic order, so that record n is the row with IdNr n. Each row has
// only filter flag 31 set; every other field is 0.
#include "core/Records.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Basefile {

inline constexpr int32_t kZeilen = 2118760;
inline constexpr int64_t kLaenge = int64_t{kZeilen} * static_cast<int64_t>(sizeof(TippSatz)); // 50,850,240

// Hands all rows in order to `sink`, in blocks of whole records (about 1.5 MiB
// each). Stops and returns false as soon as the sink does.
bool Stream(const std::function<bool(const TippSatz* rows, size_t count)>& sink);

// Writes the base file to `path` through a work file renamed over it only
// when complete; false with a reason in `error` otherwise (the old file, if
// any, stays as it was).
bool Generate(const std::string& path, std::string* error = nullptr);

// True when `path` is a file of exactly kLaenge bytes: anything else is an
// interrupted or foreign file and counts as missing.
bool IsComplete(const std::string& path);

// True when both files are regular files of at most kLaenge bytes with the
// same length and the same bytes, compared block by block until the first
// difference.
bool SameBytes(const std::string& a, const std::string& b);

} // namespace Basefile
