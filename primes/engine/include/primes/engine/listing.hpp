#pragma once
// The list text of the primes of a range: every prime in ascending order, in decimal digits,
// each followed by one blank ("11 13 17 19 23 29 "), with their count. The same list as asking
// 是否质数 about every number of [max(a, 2), b], computed with a segmented sieve.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "runtime/pagebuffer.hpp"

namespace karvelo::primes::engine {

// The text is ASCII bytes in one buffer of its exact size. Whoever shows the text can take the
// buffer over by moving `bytes` out, and hand it back to the next listing: nothing is ever copied.
struct PrimeList {
    rt::PageBuffer bytes;    // the text; empty when the list is
    std::int32_t count = 0;  // primes in the list

    std::string_view text() const { return {bytes.data(), bytes.size()}; }
};

struct ListingOptions {
    // A text longer than this is not allocated: std::bad_alloc, as if memory had run out.
    std::size_t maxTextBytes = std::numeric_limits<std::size_t>::max();
    // Threads that sieve and write; 0 for one per core. Small ranges use one whatever is asked.
    unsigned workers = 0;
};

// The primes of [max(a, 2), b]; empty when that range is. The text is written into `reuse`, the
// buffer of an earlier list, where it fits the size that one was made with: its pages are
// already the process's, and a listing again costs no fresh memory. Memory that runs out, for
// the text or the sieve, is a std::bad_alloc.
PrimeList listPrimes(std::int32_t a, std::int32_t b, const ListingOptions& options = {}, rt::PageBuffer reuse = {});

}  // namespace karvelo::primes::engine
