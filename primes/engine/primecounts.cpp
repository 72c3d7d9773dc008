#include "primecounts.hpp"

#include <array>

namespace karvelo::primes::engine::detail {

namespace {

// pi(10^k) for k = 1 .. 9: the primes below 10^k, those of at most k digits.
constexpr std::array<std::uint64_t, 9> kPrimesBelowPowersOfTen = {4,     25,     168,     1229,    9592,
                                                                  78498, 664579, 5761455, 50847534};

}  // namespace

std::uint64_t textBytesOfFirstPrimes(std::uint64_t primes)
{
    std::uint64_t bytes = 2 * primes;  // a digit and a blank each
    for (const std::uint64_t shorter : kPrimesBelowPowersOfTen) {
        if (primes > shorter) bytes += primes - shorter;  // one digit more beyond each power
    }
    return bytes;
}

}  // namespace karvelo::primes::engine::detail
