#pragma once
// Hints to the operating system about large buffers.

#include <cstddef>

namespace karvelo::primes::engine::detail {

// Asks for huge pages for the whole 2 MiB pages inside [data, data + size), so that a fresh
// buffer of hundreds of megabytes costs hundreds of page faults rather than a hundred
// thousand. A hint only: where it is not supported or refused, nothing changes.
void preferHugePages(void* data, std::size_t size);

}  // namespace karvelo::primes::engine::detail
