#pragma once
// The prime routines step by step, every divisor tried and the list grown one prime at a time,
// slow as that is: the references that the fast engine must agree with.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "runtime/runtime.hpp"

namespace karvelo::primes::reference {

// 是否质数 divisor by divisor: L from trialLimit, then for i = 2 .. L the double quotient
// compared with the truncated integer quotient, leaving at the first equal pair.
bool isPrimeOneByOne(const std::int32_t& n);

// The listing command's loop: 是否质数 on every number of [max(a, 2), b], each prime appended
// to the text with one blank.
struct Listing {
    std::string text;
    std::int32_t count = 0;
};
Listing listingLoop(std::int32_t a, std::int32_t b);

// The factorization command's loop, large-cofactor shortcut included. Gives up (nullopt)
// rather than exceed `budget` steps, counting one per pass and trialLimit(n) per call of
// 是否质数 inside the loop (the most that call can cost).
std::optional<rt::Text> factorizationLoop(std::int32_t typed,
                                          std::uint64_t budget = std::numeric_limits<std::uint64_t>::max());

}  // namespace karvelo::primes::reference
