#pragma once
// Block passes for work too small per row to pay a call per row: copying
// chosen rows, and reading straight from a map of the file.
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

// As ReadBlocks, over the rows from..to (1-based, both included) only; rows
// past the end of the file are not there to read. Several threads may each
// read their own range of one list.
bool ReadRowRange(const std::string& path, int64_t from, int64_t to,
                  const std::function<bool(const TippSatz* rows, int64_t count, int64_t firstRow)>& fn,
                  std::string* error = nullptr);

// As ReadBlocks, but the blocks lie in a read-only map of the file, so no
// bytes are copied on the way; where the file cannot be mapped it is read as
// ReadBlocks does. Only for a list no other program cuts short meanwhile.
bool MapBlocks(const std::string& path,
               const std::function<bool(const TippSatz* rows, int64_t count, int64_t firstRow)>& fn,
               std::string* error = nullptr);

} // namespace TipListStream
