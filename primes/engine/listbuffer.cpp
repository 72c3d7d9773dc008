#include "primes/engine/listbuffer.hpp"

#include "pageadvice.hpp"

namespace karvelo::primes {

std::unique_ptr<char[]> newListBuffer(std::size_t size)
{
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    preferHugePages(bytes.get(), size);
    return bytes;
}

}  // namespace karvelo::primes
