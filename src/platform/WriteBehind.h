#pragma once
// Writing behind the work: one job at a time runs on another thread while
// the caller prepares the next, jobs in the order given. A caller that fills
// buffers keeps two and hands one over while it fills the other.
#include <functional>
#include <future>
#include <string>

namespace platform {

class WriteBehind {
public:
    WriteBehind() = default;
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;
    // a job still running is waited for: what it writes from must outlive it
    ~WriteBehind() { Wait(); }

    // Waits for the job before and starts `job` ("" when it went well, else
    // the reason). The reason of the job before; a job after a failed one is
    // not started.
    std::string Then(std::function<std::string()> job)
    {
        std::string before = Wait();
        if (!before.empty())
            return before;
        job_ = std::async(std::launch::async, std::move(job));
        return {};
    }
    // Waits for the job under way; its reason, or "".
    std::string Wait() { return job_.valid() ? job_.get() : std::string(); }

private:
    std::future<std::string> job_;
};

} // namespace platform
