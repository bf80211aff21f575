#pragma once
// Which thread made each file: every work file created and every file put in
// place through platform::WorkFile, noted with the thread that did it, while
// one of these lives. A window's run waits for the disk off its own thread.
#include "platform/WorkFile.h"

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testenv {

class MadeFileThreads {
public:
    MadeFileThreads()
    {
        {
            std::lock_guard lock(m());
            notes().clear();
        }
        platform::SetMadeFileHook(&note);
    }
    ~MadeFileThreads() { platform::SetMadeFileHook(nullptr); }
    MadeFileThreads(const MadeFileThreads&) = delete;
    MadeFileThreads& operator=(const MadeFileThreads&) = delete;

    // The threads that created or put in place `path` (its work file counts).
    std::vector<std::thread::id> Of(const std::string& path) const
    {
        std::lock_guard lock(m());
        std::vector<std::thread::id> out;
        for (const auto& [p, id] : notes())
            if (p == path || platform::WorkTargetOf(p) == path)
                out.push_back(id);
        return out;
    }

private:
    static std::mutex& m()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::pair<std::string, std::thread::id>>& notes()
    {
        static std::vector<std::pair<std::string, std::thread::id>> v;
        return v;
    }
    static void note(const std::string& path, bool)
    {
        std::lock_guard lock(m());
        notes().emplace_back(path, std::this_thread::get_id());
    }
};

} // namespace testenv
