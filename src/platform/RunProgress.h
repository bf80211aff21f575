#pragma once
// The one shape in which a long run of a Qt-free module reports progress and
// learns of a stop: at each of its progress steps it calls the callback with
// the items done so far and the items in all, and ends at once (leaving its
// files as a stopped run must) when the answer is false.
#include <cstdint>
#include <functional>

using RunProgress = std::function<bool(int64_t done, int64_t total)>;
