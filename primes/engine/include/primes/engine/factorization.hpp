#pragma once
// Factorization into primes, and the result line of the factorization command.

#include <cstdint>
#include <vector>

#include "runtime/runtime.hpp"

namespace karvelo::primes::engine {

// The prime factors of n >= 2 in ascending order, each as often as it divides n
// (100 gives 2 2 5 5). Anything below 2 has none.
std::vector<std::int32_t> primeFactors(std::int32_t n);

// The line the factorization command writes for n:
//   0 or 1     "0无效", "1无效"
//   a prime    "101是质数"
//   otherwise  "100=2×2×5×5", the factors ascending, joined by "×" (U+00D7), no blanks.
// A negative n is an rt::Error InvalidArgument, raised by 是否质数.
rt::Text factorizationLine(std::int32_t n);

}  // namespace karvelo::primes::engine
