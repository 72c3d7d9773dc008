#pragma once
// Where the text of each chunk of a range goes, known before anything is written: the count of
// primes below the chunk's start from the table of prime counts, and the text's size from that
// count. Only the ends of the range, between a multiple of kCountStep and the range's bound, are
// sieved to count them (or the whole range, when that is shorter).

#include <cstdint>
#include <vector>

#include "primecounts.hpp"
#include "wheelsieve.hpp"

namespace karvelo::primes::engine::detail {

// A chunk is the work a thread takes at a time: about 128 of them for [0, 10^9], so that both
// cores stay busy to the end, each of them long enough that seeking the sieve is cheap.
inline constexpr std::uint64_t kChunkNumbers = 8 * kCountStep;  // 7,864,320

struct ListChunk {
    std::uint64_t first = 0;  // its numbers: [first, end)
    std::uint64_t end = 0;
    std::uint64_t offset = 0;  // where its text begins in the list's
    std::uint64_t bytes = 0;   // the size of its text
};

struct ListPlan {
    std::vector<ListChunk> chunks;  // ascending, together the whole range
    std::uint64_t primes = 0;
    std::uint64_t bytes = 0;
};

// The plan of the numbers [low, high], 2 <= low <= high < 2^31, cut at the multiples of
// kChunkNumbers. The sieve must reach high; it counts the ends.
ListPlan planList(sieve::WheelSieve& sieve, std::uint64_t low, std::uint64_t high);

}  // namespace karvelo::primes::engine::detail
