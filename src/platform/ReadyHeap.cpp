#include "platform/ReadyHeap.h"

#include "platform/Turning.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr size_t kReadyBlock = size_t{16} << 20;
constexpr size_t kReadyHuge = size_t{2} << 20;
constexpr size_t kReadyPage = 4096;

void keepFreedMemory()
{
    static const bool set = [] {
        // blocks up to the largest the allocator allows come from its heap,
        // and what is freed there stays for the next block
        ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
        // two views of a list past 2^21 rows ready 256 MB
        ::mallopt(M_TRIM_THRESHOLD, 512 << 20);
        return true;
    }();
    (void)set;
}

} // namespace

bool ReadyHeap(size_t bytes)
{
    keepFreedMemory();
    // taken and freed on the calling thread: its heap is the one the block
    // will come from; only the writing goes to the helper
    std::vector<char*> blocks;
    for (size_t got = 0; got < bytes; got += kReadyBlock) {
        auto* p = static_cast<char*>(std::malloc(kReadyBlock));
        if (!p)
            break;
        blocks.push_back(p);
        const auto from = (reinterpret_cast<uintptr_t>(p) + kReadyHuge - 1) & ~(kReadyHuge - 1);
        const auto to = (reinterpret_cast<uintptr_t>(p) + kReadyBlock) & ~(kReadyHuge - 1);
        if (to > from)
            ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
    const bool whole = WhileTurning([&blocks] {
        const RunProgress go = StopAtTurns();
        for (char* p : blocks)
            for (size_t at = 0; at < kReadyBlock; at += kReadyHuge) {
                for (size_t i = at; i < at + kReadyHuge; i += kReadyPage)
                    static_cast<volatile char*>(p)[i] = 0;
                if (!go(0, 0))
                    return false;
            }
        return true;
    });
    for (char* p : blocks)
        std::free(p);
    return whole;
}

} // namespace platform
