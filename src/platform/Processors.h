#pragma once
// How many processors this process may run on (fewer than the machine has
// when it is pinned to some of them), and work shared out over threads:
// once (OnThreads) or run after run by a team started once (WorkTeam).
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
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

// Helper threads started once and woken for every run of work: a piece of
// work too short to start threads for is shared out all the same. The
// caller's thread takes parts together with the helpers, so progress and
// stop between runs stay on it.
class WorkTeam {
public:
    // helpers: threads besides the caller's (0: the caller works alone)
    explicit WorkTeam(unsigned helpers)
    {
        for (unsigned i = 0; i < helpers; ++i)
            threads_.emplace_back([this] { wait(); });
    }
    ~WorkTeam()
    {
        {
            std::lock_guard lock(m_);
            quit_ = true;
        }
        more_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    WorkTeam(const WorkTeam&) = delete;
    WorkTeam& operator=(const WorkTeam&) = delete;

    unsigned Size() const { return static_cast<unsigned>(threads_.size()) + 1; }

    // fn(0) .. fn(parts - 1), each once, taken in turn by the caller's thread
    // and the helpers; back when all are done. The first exception one of
    // them threw is thrown here.
    template <class Fn>
    void Run(size_t parts, Fn&& fn)
    {
        const std::function<void(size_t)> f = std::forward<Fn>(fn);
        std::unique_lock lock(m_);
        fn_ = &f;
        next_ = 0;
        parts_ = left_ = parts;
        more_.notify_all();
        take(lock);
        done_.wait(lock, [this] { return left_ == 0; });
        fn_ = nullptr;
        lock.unlock();
        first_.Rethrow();
    }

private:
    // takes parts while there are any; called with the lock held
    void take(std::unique_lock<std::mutex>& lock)
    {
        while (next_ < parts_) {
            const size_t i = next_++;
            const std::function<void(size_t)>* fn = fn_;
            lock.unlock();
            first_.Run([&] { (*fn)(i); });
            lock.lock();
            if (--left_ == 0)
                done_.notify_all();
        }
    }
    void wait()
    {
        std::unique_lock lock(m_);
        for (;;) {
            more_.wait(lock, [this] { return quit_ || next_ < parts_; });
            if (quit_)
                return;
            take(lock);
        }
    }

    std::mutex m_;
    std::condition_variable more_, done_;
    const std::function<void(size_t)>* fn_ = nullptr;
    size_t next_ = 0, parts_ = 0, left_ = 0;
    bool quit_ = false;
    FirstException first_;
    std::vector<std::thread> threads_;  // last: started once the rest is there
};

} // namespace platform
