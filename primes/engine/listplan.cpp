#include "listplan.hpp"

#include <algorithm>

#include "rangesieve.hpp"

namespace karvelo::primes::engine::detail {

namespace {

// The primes below x <= 2^31: the table's count below the multiple of kCountStep under x, and
// the count of the rest.
std::uint64_t primesBelow(sieve::WheelSieve& sieve, std::uint64_t x)
{
    const std::uint64_t k = x / kCountStep;
    return primesBelowStep(static_cast<std::size_t>(k)) + sieve::countPrimes(sieve, k * kCountStep, x);
}

// The primes of [low, end) and their text's size, counted a length of digits at a time.
ListPlan countWhole(sieve::WheelSieve& sieve, std::uint64_t low, std::uint64_t end)
{
    ListPlan plan;
    std::uint64_t power = 1;  // the numbers of `digits` digits are [power, 10 * power)
    for (std::uint64_t digits = 1; power < end; ++digits, power *= 10) {
        const std::uint64_t from = std::max(low, power);
        const std::uint64_t to = std::min(end, 10 * power);
        if (from >= to) continue;
        const std::uint64_t primes = sieve::countPrimes(sieve, from, to);
        plan.primes += primes;
        plan.bytes += primes * (digits + 1);
    }
    plan.chunks.push_back({low, end, 0, plan.bytes});
    return plan;
}

}  // namespace

ListPlan planList(sieve::WheelSieve& sieve, std::uint64_t low, std::uint64_t high)
{
    const std::uint64_t end = high + 1;
    // Counting the ends sieves from the multiples of kCountStep below them; a range shorter
    // than that is counted whole, as one chunk.
    if (end - low <= low % kCountStep + end % kCountStep) return countWhole(sieve, low, end);

    const std::uint64_t primesBeforeLow = primesBelow(sieve, low);
    const std::uint64_t bytesBeforeLow = textBytesOfFirstPrimes(primesBeforeLow);
    ListPlan plan;
    std::uint64_t offset = 0;
    std::uint64_t primes = primesBeforeLow;
    for (std::uint64_t first = low; first < end;) {
        const std::uint64_t next = std::min(end, (first / kChunkNumbers + 1) * kChunkNumbers);
        primes = next == end ? primesBelow(sieve, end) : primesBelowStep(static_cast<std::size_t>(next / kCountStep));
        const std::uint64_t nextOffset = textBytesOfFirstPrimes(primes) - bytesBeforeLow;
        plan.chunks.push_back({first, next, offset, nextOffset - offset});
        offset = nextOffset;
        first = next;
    }
    plan.primes = primes - primesBeforeLow;
    plan.bytes = offset;
    return plan;
}

}  // namespace karvelo::primes::engine::detail
