#pragma once
// A plain segmented sieve of Eratosthenes, one byte per number and nothing clever, written apart
// from the engine's: the second reference for ranges far too long for the every-divisor loop,
// and the maker of the engine's table of prime counts.

#include <cstdint>
#include <string>
#include <vector>

namespace karvelo::primes::engine::reference {

// The list text of [max(a, 2), b], each prime followed by one blank; b < 2^31.
std::string plainSieveText(std::int64_t a, std::int64_t b);

// The number of primes below k * step for k = 0 .. steps.
std::vector<std::uint32_t> primesBelowMultiples(std::uint64_t step, std::size_t steps);

}  // namespace karvelo::primes::engine::reference
