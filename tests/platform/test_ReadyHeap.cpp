#include "platform/ReadyHeap.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>

namespace test_ReadyHeap_cases {
namespace {

constexpr size_t kMB = size_t{1} << 20;

// What was made ready stays with the allocator, and a block larger than it
// would map on its own (a view's 32 MB) is taken from it: given back to the
// system, the block would land on fresh pages again.
TEST(ReadyHeap, TheMemoryMadeReadyServesTheNextLargeBlock)
{
    ASSERT_TRUE(platform::ReadyHeap(64 * kMB));
    EXPECT_GE(::mallinfo2().fordblks, 64 * kMB);
    const size_t mapped = ::mallinfo2().hblks;
    void* block = std::malloc(40 * kMB);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(::mallinfo2().hblks, mapped);
    std::free(block);
    // ready once, ready again at the cost of a pass over it
    EXPECT_TRUE(platform::ReadyHeap(64 * kMB));
    EXPECT_GE(::mallinfo2().fordblks, 64 * kMB);
}

} // namespace
} // namespace test_ReadyHeap_cases
