/*
 * Computes slow answers by plain counting loops. The listing and factorization loops take
 * primality from 是否质数, so they check what is built around that test, while isPrimeOneByOne does
 * its own divisions and takes just its limit from trialLimit.
 */
#include "reference_loops.hpp"

#include "primes/engine/isprime.hpp"

namespace karvelo::primes::reference {

bool isPrimeOneByOne(const std::int32_t& n)
{
    const std::int32_t limit = trialLimit(n);
    bool result = true;
    for (std::int32_t i = 2; i <= limit; ++i) {
        // Equal only when i divides n: 9 / 2 gives 4.5 against 4, 9 / 3 gives 3 on both sides.
        if (static_cast<double>(n) / i == static_cast<double>(n / i)) {
            result = false;
            break;
        }
    }
    return result;
}

Listing listingLoop(std::int32_t a, std::int32_t b)
{
    Listing listing;
    if (a < 2) a = 2;
    for (std::int64_t wide = a; wide <= b; ++wide) {  // i = b must not overflow the counter
        const auto i = static_cast<std::int32_t>(wide);
        if (是否质数(i)) {
            listing.text += std::to_string(i) + " ";
            ++listing.count;
        }
    }
    return listing;
}

std::optional<rt::Text> factorizationLoop(std::int32_t typed, std::uint64_t budget)
{
    std::uint8_t factorCount = 0;
    std::int32_t n = typed;
    std::int32_t i = 2;
    if (n < 2 && n >= 0) return rt::textOfInteger(n) + u"无效";
    if (是否质数(n)) return rt::textOfInteger(n) + u"是质数";
    rt::Text result = rt::textOfInteger(n) + u"=";
    std::uint64_t steps = 0;
    for (;;) {
        if (++steps > budget) return std::nullopt;
        // A hit leaves i unchanged so that repeated factors are found: 12 gives 2, 2, then 3, and
        // n = 1 ends the loop.
        if (static_cast<double>(n) / i == static_cast<double>(n / i)) {
            result += rt::textOfInteger(i) + u"×";
            n = rt::roundToInt32(static_cast<double>(n) / i);
            ++factorCount;
        } else {
            ++i;
        }
        if (i > n) break;
        // Spares the count up to a large prime cofactor: 20000038 leaves 10000019 after its factor
        // 2, and the loop stops there.
        if (factorCount >= 1 && n > 10000000) {
            steps += static_cast<std::uint64_t>(trialLimit(n));
            if (steps > budget) return std::nullopt;
            if (是否质数(n)) {
                result += rt::textOfInteger(n) + u"×";
                break;
            }
        }
    }
    // Each factor was appended with a trailing ×, so the last one is cut off.
    return rt::leftPart(result, rt::length(result) - 1);
}

}  // namespace karvelo::primes::reference
