#pragma once
// Trial division of a 32-bit number by the odd primes of oddDivisors(), a block of them at once.

#include <cstddef>
#include <cstdint>

namespace karvelo::primes::engine::detail {

// The first index of [k, end) of oddDivisors() whose prime divides m or exceeds the square root
// of m; end if there is none. Blocks of 32 primes are tried side by side in vector registers
// where the processor has AVX2 (chosen once, at run time), blocks of 8 otherwise, and the last
// few one by one.
std::size_t firstDivisorOrRoot(std::uint32_t m, std::size_t k, std::size_t end);

// The same by blocks of 8 whatever the processor: what firstDivisorOrRoot does without AVX2.
std::size_t firstDivisorOrRootBy8(std::uint32_t m, std::size_t k, std::size_t end);

// How many primes a scan must have ahead of it up to the square root before a Miller-Rabin test
// of the number, which costs about 150 ns and is spent in vain on a composite, is the cheaper
// way to know that it is prime: 1024 when the primes are tried 8 at a time, 4096 (in effect
// never below 10 digits) when 32 at a time. Measured on 100,000 random 9-digit numbers.
std::size_t divisionsWorthATest();

}  // namespace karvelo::primes::engine::detail
