// PageBuffer: sizes changed in place, memory given back, failures that leave it empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "runtime/pagebuffer.hpp"
#include "testsupport/namedcases.hpp"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

using karvelo::rt::PageBuffer;

namespace {

using karvelo::testsupport::PrintTo;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// A byte that differs from position to position, so that a shifted or stale copy shows.
char patternAt(std::size_t i)
{
    return static_cast<char>('a' + i * 7 % 26);
}

void fill(PageBuffer& buffer)
{
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer.data()[i] = patternAt(i);
}

// The first byte, of the first `bytes`, that does not hold the pattern; `bytes` when all do.
std::size_t firstDifference(const PageBuffer& buffer, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i) {
        if (buffer.data()[i] != patternAt(i)) return i;
    }
    return bytes;
}

// Whether any page of [start, start + bytes) is backed by memory of the process.
bool anyPageResident(const char* start, std::size_t bytes)
{
#if defined(_WIN32)
    for (const char* at = start; at < start + bytes;) {
        MEMORY_BASIC_INFORMATION info{};
        if (VirtualQuery(at, &info, sizeof info) == 0) return false;
        if (info.State == MEM_COMMIT) return true;
        at = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    }
    return false;
#else
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (mincore(const_cast<char*>(start), bytes, resident.data()) != 0) return false;
    return std::any_of(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; });
#endif
}

struct ResizeCase {
    std::string name;
    std::vector<std::size_t> sizes;  // made with the first, then resized to each of the others
    bool staysInPlace;               // every resize stays within the size it was made with
};

class PageBufferResize : public testing::TestWithParam<ResizeCase> {};

// Each resize keeps the bytes it keeps where they were, when it stays in place, and every byte of
// the new size can be written.
TEST_P(PageBufferResize, KeepsItsPlaceAndTheBytesItKeeps)
{
    const ResizeCase& c = GetParam();
    PageBuffer buffer(c.sizes.front());
    fill(buffer);
    const char* const place = buffer.data();
    for (std::size_t k = 1; k < c.sizes.size(); ++k) {
        const std::size_t kept = std::min(buffer.size(), c.sizes[k]);
        buffer.resizeForOverwrite(c.sizes[k]);
        ASSERT_EQ(buffer.size(), c.sizes[k]) << "resize " << k;
        if (c.staysInPlace) {
            EXPECT_EQ(buffer.data(), place) << "resize " << k;
            EXPECT_EQ(firstDifference(buffer, kept), kept) << "resize " << k;
        }
        fill(buffer);
        EXPECT_EQ(firstDifference(buffer, buffer.size()), buffer.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PageBufferResize,
    testing::Values(ResizeCase{"SmallerWithinItsFirstPage", {100, 10}, true},
                    ResizeCase{"SmallerByManyPages", {8 * kMiB + 3, 5000}, true},
                    ResizeCase{"ToAPageAndBackToTheSizeItWasMadeWith", {8 * kMiB, 4096, 8 * kMiB}, true},
                    ResizeCase{"ToOneByteAndBackToSomeOfIt", {3 * kMiB + 1, 1, 2 * kMiB + 17}, true},
                    ResizeCase{"TheSameSizeAgain", {123457, 123457}, true},
                    ResizeCase{"LargerThanItWasMade", {5000, 8 * kMiB + 1}, false},
                    ResizeCase{"FromNothing", {0, 70000}, false}),
    karvelo::testsupport::caseName);

TEST(PageBuffer, GivesBackThePagesBeyondItsNewSize)
{
    PageBuffer buffer(64 * kMiB);
    fill(buffer);
    const char* const tail = buffer.data() + kMiB;
    ASSERT_TRUE(anyPageResident(tail, 63 * kMiB));
    buffer.resizeForOverwrite(kMiB);
    EXPECT_FALSE(anyPageResident(tail, 63 * kMiB));
    EXPECT_TRUE(anyPageResident(buffer.data(), kMiB));
}

TEST(PageBuffer, EmptyHasNoBytes)
{
    PageBuffer buffer;
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.data(), nullptr);
    buffer.resizeForOverwrite(4096);
    buffer.resizeForOverwrite(0);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.data(), nullptr);
}

TEST(PageBuffer, MovingHandsTheMemoryOver)
{
    PageBuffer first(10000);
    fill(first);
    const char* const place = first.data();
    PageBuffer second(std::move(first));
    EXPECT_TRUE(first.empty());  // NOLINT(bugprone-use-after-move): moved from is empty
    EXPECT_EQ(second.data(), place);
    PageBuffer third(50);
    third = std::move(second);
    EXPECT_EQ(third.data(), place);
    EXPECT_EQ(third.size(), 10000u);
    EXPECT_EQ(firstDifference(third, 10000), 10000u);
}

// More than any address space: refused up front, and a buffer that fails to grow is left empty
// rather than half made.
TEST(PageBuffer, MemoryThatRunsOutIsBadAlloc)
{
    constexpr std::size_t kNoMachineHasIt = std::size_t{1} << 62;
    EXPECT_THROW(PageBuffer{kNoMachineHasIt}, std::bad_alloc);
    EXPECT_THROW(PageBuffer{std::numeric_limits<std::size_t>::max()}, std::bad_alloc);
    PageBuffer buffer(kMiB);
    EXPECT_THROW(buffer.resizeForOverwrite(kNoMachineHasIt), std::bad_alloc);
    EXPECT_TRUE(buffer.empty());
    buffer.resizeForOverwrite(kMiB);
    fill(buffer);
    EXPECT_EQ(firstDifference(buffer, kMiB), kMiB);
}

}  // namespace
