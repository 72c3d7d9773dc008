#include "runtime/memory.hpp"

#include <atomic>
#include <limits>
#include <new>

namespace karvelo::rt {
namespace {

// The largest block a claim may have; no limit unless a test sets one.
std::atomic<std::size_t> largestClaim{std::numeric_limits<std::size_t>::max()};

}  // namespace

void claimMemory(std::size_t bytes)
{
    if (bytes > largestClaim.load(std::memory_order_relaxed)) throw std::bad_alloc();
}

AllocationLimit::AllocationLimit(std::size_t bytes) : previous_(largestClaim.exchange(bytes)) {}

AllocationLimit::~AllocationLimit()
{
    largestClaim.store(previous_);
}

}  // namespace karvelo::rt
