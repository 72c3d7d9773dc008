/*
 * Allocates without zeroing, so that the huge-page hint comes before a first write faults the
 * pages in.
 */
#include "primes/engine/listbuffer.hpp"

#include "pageadvice.hpp"

namespace karvelo::primes::engine {

std::unique_ptr<char[]> newListBuffer(std::size_t size)
{
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    detail::preferHugePages(bytes.get(), size);
    return bytes;
}

}  // namespace karvelo::primes::engine
