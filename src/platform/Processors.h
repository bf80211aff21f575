#pragma once
// How many processors this process may run on: fewer than the machine has
// when it is pinned to some of them.
#include <algorithm>
#include <sched.h>
#include <thread>

namespace platform {

inline unsigned UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace platform
