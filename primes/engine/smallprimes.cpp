/*
 * Sieves the table of small primes on the first call and hands out the same static array from then
 * on, checking the declared table size on the way.
 */
#include "smallprimes.hpp"

#include <stdexcept>
#include <vector>

namespace karvelo::primes::engine::detail {
namespace {

std::array<std::uint32_t, kSmallPrimeCount> sieveSmallPrimes()
{
    std::vector<bool> composite(kSmallPrimeBound);
    std::array<std::uint32_t, kSmallPrimeCount> primes{};
    std::size_t found = 0;
    for (std::uint32_t n = 2; n < kSmallPrimeBound; ++n) {
        if (composite[n]) continue;
        // Checked before the write, so a size set too low throws instead of writing past the
        // array.
        if (found == kSmallPrimeCount) throw std::logic_error("kSmallPrimeCount is too small");
        primes[found++] = n;
        // Smaller multiples already have a smaller prime factor. The largest square, 46349^2 =
        // 2148229801, still fits in 32 unsigned bits.
        for (std::uint32_t m = n * n; m < kSmallPrimeBound; m += n) composite[m] = true;
    }
    if (found != kSmallPrimeCount) throw std::logic_error("kSmallPrimeCount is too large");
    return primes;
}

}  // namespace

const std::array<std::uint32_t, kSmallPrimeCount>& smallPrimes()
{
    static const std::array<std::uint32_t, kSmallPrimeCount> primes = sieveSmallPrimes();
    return primes;
}

}  // namespace karvelo::primes::engine::detail
