// The gate of large blocks: claims that pass, failures on purpose, and the limit put back, also
// through the buffers that claim their pages there.

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <new>

#include "runtime/memory.hpp"
#include "runtime/pagebuffer.hpp"

using karvelo::rt::AllocationLimit;
using karvelo::rt::claimMemory;
using karvelo::rt::PageBuffer;

namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

TEST(ClaimMemory, PassesAnySizeUnlessALimitIsSet)
{
    EXPECT_NO_THROW(claimMemory(0));
    EXPECT_NO_THROW(claimMemory(kNoLimit));
}

TEST(AllocationLimit, FailsClaimsAboveItWhileItLives)
{
    {
        const AllocationLimit limit(1000);
        EXPECT_NO_THROW(claimMemory(1000));
        EXPECT_THROW(claimMemory(1001), std::bad_alloc);
    }
    EXPECT_NO_THROW(claimMemory(kNoLimit));
}

TEST(AllocationLimit, PutsBackTheLimitBeforeIt)
{
    const AllocationLimit outer(1 << 20);
    {
        const AllocationLimit inner(10);
        EXPECT_THROW(claimMemory(11), std::bad_alloc);
    }
    EXPECT_NO_THROW(claimMemory(1 << 20));
    EXPECT_THROW(claimMemory((1 << 20) + 1), std::bad_alloc);
}

// A buffer fails where its pages are claimed, as when the system has none: made anew, grown in
// place, or made anew beyond the size it was made with; then it is empty. Within the limit, and
// once the limit is gone, it works.
TEST(AllocationLimit, FailsTheBuffersThatClaimMoreThanIt)
{
    constexpr std::size_t kPage = 4096;  // a page on every system the program runs on
    PageBuffer shrunk(20 * kPage);
    shrunk.resizeForOverwrite(kPage);
    PageBuffer small(kPage);
    {
        const AllocationLimit limit(8 * kPage);
        EXPECT_THROW(PageBuffer(9 * kPage), std::bad_alloc);
        EXPECT_NO_THROW(PageBuffer(8 * kPage));
        shrunk.resizeForOverwrite(8 * kPage);  // 7 pages regained
        EXPECT_EQ(shrunk.size(), 8 * kPage);
        EXPECT_THROW(shrunk.resizeForOverwrite(20 * kPage), std::bad_alloc);  // 12 pages
        EXPECT_TRUE(shrunk.empty());
        EXPECT_THROW(small.resizeForOverwrite(100 * kPage), std::bad_alloc);
        EXPECT_TRUE(small.empty());
    }
    small.resizeForOverwrite(100 * kPage);
    EXPECT_EQ(small.size(), 100 * kPage);
}

}  // namespace
