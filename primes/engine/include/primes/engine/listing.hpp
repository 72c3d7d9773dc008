#pragma once
// The list text of the primes of a range: every prime in ascending order, in decimal digits,
// each followed by one blank ("11 13 17 19 23 29 "), with their count. The same list as asking
// 是否质数 about every number of [max(a, 2), b], computed with a segmented sieve.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

namespace karvelo::primes::engine {

// The text is ASCII bytes in one buffer, allocated once at its exact size. Whoever shows the
// text can take the buffer over by moving `bytes` out: nothing is ever copied.
struct PrimeList {
    std::unique_ptr<char[]> bytes;  // null when the list is empty
    std::size_t size = 0;           // bytes of text
    std::int32_t count = 0;         // primes in the list

    std::string_view text() const { return {bytes.get(), size}; }
};

struct ListingOptions {
    // A text longer than this is not allocated: std::bad_alloc, as if memory had run out.
    std::size_t maxTextBytes = std::numeric_limits<std::size_t>::max();
    // Threads that sieve and write; 0 for one per core. Small ranges use one whatever is asked.
    unsigned workers = 0;
};

// The primes of [max(a, 2), b]; empty when that range is. Memory that runs out, for the text
// or the sieve, is a std::bad_alloc.
PrimeList listPrimes(std::int32_t a, std::int32_t b, const ListingOptions& options = {});

}  // namespace karvelo::primes::engine
