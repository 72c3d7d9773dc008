/*
 * Shrinks a buffer to the 2 MiB boundaries inside it and passes that span to madvise; without
 * MADV_HUGEPAGE it does nothing.
 */
#include "pageadvice.hpp"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace karvelo::primes::engine::detail {

void preferHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t last = (begin + size) / kHugePage * kHugePage;
    // With no whole huge page inside, first can exceed last and the unsigned length would wrap.
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace karvelo::primes::engine::detail
