/*
 * Finds primes by crossing off multiples one segment at a time, so that the marks take memory for
 * a segment and not for the whole range. Both entry points first collect the sieving primes to
 * just past the root of their range's end. sieveSegment then refills one mark array per segment,
 * which is read, as text or as a running count, before the next segment overwrites it.
 */
#include "plainsieve.hpp"

#include <algorithm>
#include <cmath>

namespace karvelo::primes::engine::reference {

namespace {

// The primes up to `limit` by the sieve on one array.
std::vector<std::uint64_t> primesUpTo(std::uint64_t limit)
{
    std::vector<char> composite(limit + 1, 0);
    std::vector<std::uint64_t> primes;
    for (std::uint64_t n = 2; n <= limit; ++n) {
        if (composite[n] != 0) continue;
        primes.push_back(n);
        // Smaller multiples of n have a smaller prime factor and are crossed off already.
        for (std::uint64_t m = n * n; m <= limit; m += n) composite[m] = 1;
    }
    return primes;
}

// Marks the primes of [low, high) in prime[n - low]; every prime whose square is below high is
// in `sieving`. The even numbers are crossed off as a block, the odd primes' odd multiples one
// by one.
void sieveSegment(std::uint64_t low, std::uint64_t high, const std::vector<std::uint64_t>& sieving,
                  std::vector<char>& prime)
{
    prime.assign(high - low, 1);
    for (std::uint64_t n = low; n < high; ++n) {
        if (n < 2 || (n % 2 == 0 && n != 2)) prime[n - low] = 0;
    }
    for (const std::uint64_t p : sieving) {
        // Needs `sieving` in ascending order: no later prime has a square below high either.
        if (p * p >= high) break;
        if (p == 2) continue;
        // The first multiple of p from low on, but not below p * p, so that p itself stays marked.
        // For low = 106 and p = 7 this is 112, which is even and moves to 119.
        std::uint64_t start = std::max(p * p, (low + p - 1) / p * p);
        if (start % 2 == 0) start += p;
        for (std::uint64_t m = start; m < high; m += 2 * p) prime[m - low] = 0;
    }
}

constexpr std::uint64_t kSegment = std::uint64_t{1} << 20;

}  // namespace

std::string plainSieveText(std::int64_t a, std::int64_t b)
{
    std::string text;
    const std::uint64_t low = static_cast<std::uint64_t>(std::max<std::int64_t>(a, 2));
    // b is tested for its sign first, since a negative b would turn into a huge unsigned number.
    if (b < 0 || low > static_cast<std::uint64_t>(b)) return text;
    const std::uint64_t end = static_cast<std::uint64_t>(b) + 1;
    // The extra 1 makes up for the root being cut to an integer.
    const std::vector<std::uint64_t> sieving = primesUpTo(static_cast<std::uint64_t>(std::sqrt(double(end))) + 1);
    std::vector<char> prime;
    for (std::uint64_t from = low; from < end; from += kSegment) {
        const std::uint64_t to = std::min(end, from + kSegment);
        sieveSegment(from, to, sieving, prime);
        for (std::uint64_t n = from; n < to; ++n) {
            if (prime[n - from] != 0) text += std::to_string(n) + " ";
        }
    }
    return text;
}

std::vector<std::uint32_t> primesBelowMultiples(std::uint64_t step, std::size_t steps)
{
    const std::uint64_t end = step * steps;
    const std::vector<std::uint64_t> sieving = primesUpTo(static_cast<std::uint64_t>(std::sqrt(double(end))) + 1);
    std::vector<std::uint32_t> counts(steps + 1, 0);
    std::vector<char> prime;
    std::uint32_t below = 0;
    for (std::size_t k = 0; k < steps; ++k) {
        sieveSegment(k * step, (k + 1) * step, sieving, prime);
        below += static_cast<std::uint32_t>(std::count(prime.begin(), prime.end(), 1));
        // Excludes the multiple itself: with step 10, counts[1] is 4, for 2, 3, 5 and 7.
        counts[k + 1] = below;
    }
    return counts;
}

}  // namespace karvelo::primes::engine::reference
