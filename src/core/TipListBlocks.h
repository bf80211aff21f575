#pragma once
// Copying chosen rows a block at a time, for passes whose per-row work is
// too small to pay a call per row.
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

} // namespace TipListStream
