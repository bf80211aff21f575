#pragma once
// Copying chosen rows a block at a time, and reading a mapped list, for
// passes whose per-row work is too small to pay a call per row or a copy.
#include "core/Records.h"

#include <cstdint>
#include <functional>
#include <string>

namespace TipListStream {

// As CopyRows (strict, target created anew, -1 with a reason on a failure):
// keep(rows, count, firstRow) moves the rows to write to the front of the
// block, changing them as it likes, and returns how many they are.
int64_t CopyBlocks(const std::string& source, const std::string& target,
                   const std::function<int64_t(TippSatz* rows, int64_t count, int64_t firstRow)>& keep,
                   bool keepTail = false, std::string* error = nullptr);

// The list mapped read-only and handed to fn(rows, count, firstRow) block by
// block without copying, while fn returns true; false (and fn never called)
// when the file cannot be opened or mapped. The program replaces lists only
// by renaming a complete work file over them, so a mapped list never
// shrinks under the pass. An empty list maps nothing.
bool MapBlocks(const std::string& path, const std::function<bool(const TippSatz*, int64_t, int64_t)>& fn);
// MapBlocks, or ReadBlocks where the list cannot be mapped.
bool ScanBlocks(const std::string& path, const std::function<bool(const TippSatz*, int64_t, int64_t)>& fn,
                std::string* error = nullptr);

} // namespace TipListStream
