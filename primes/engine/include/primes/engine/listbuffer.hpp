#pragma once
// The one allocation of a list text.

#include <cstddef>
#include <memory>

namespace karvelo::primes::engine {

// A buffer of exactly `size` bytes, not initialised (the listing writes every byte once), with
// huge pages asked for where the system has them. Memory that runs out is a std::bad_alloc.
std::unique_ptr<char[]> newListBuffer(std::size_t size);

}  // namespace karvelo::primes::engine
