#pragma once
// How many processors this process may run on (fewer than the machine has
// when it is pinned to some of them), and work shared out over threads.
#include <algorithm>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

inline unsigned UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The first exception of work done on several threads, kept until all of
// them are done and then passed on.
class FirstException {
public:
    template <class Fn>
    void Run(Fn&& fn)
    {
        try {
            fn();
        } catch (...) {
            std::lock_guard lock(m_);
            if (!first_)
                first_ = std::current_exception();
        }
    }
    // throws the kept exception, if any, and forgets it
    void Rethrow()
    {
        std::exception_ptr e;
        {
            std::lock_guard lock(m_);
            e = std::exchange(first_, nullptr);
        }
        if (e)
            std::rethrow_exception(e);
    }

private:
    std::mutex m_;
    std::exception_ptr first_;
};

// fn(0) on the calling thread and fn(1) .. fn(n - 1) on threads of their
// own; back when all are done. The first exception one of them threw is
// thrown here, after all are done.
template <class Fn>
void OnThreads(unsigned n, Fn&& fn)
{
    FirstException first;
    auto run = [&](unsigned i) { first.Run([&] { fn(i); }); };
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 1; i < n; ++i)
            threads.emplace_back(run, i);
    } catch (...) {
        // no thread to be had: the calling thread takes the rest
        for (unsigned i = static_cast<unsigned>(threads.size()) + 1; i < n; ++i)
            run(i);
    }
    run(0);
    for (std::thread& t : threads)
        t.join();
    first.Rethrow();
}

} // namespace platform
