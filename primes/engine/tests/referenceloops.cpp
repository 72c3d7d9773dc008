#include "referenceloops.hpp"

#include <cmath>

namespace karvelo::primes::engine::reference {

namespace {

// value / 2^shift rounded to the nearest integer, ties to even.
std::uint64_t shiftRoundedToEven(std::uint64_t value, int shift)
{
    if (shift == 0) return value;
    if (shift >= 64) return 0;  // callers keep value < 2^63: the quotient is below 1/2
    const std::uint64_t quotient = value >> shift;
    const std::uint64_t remainder = value & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// count / 10000 rounded to the nearest integer, ties to even.
std::int64_t wholeOfTenThousandths(std::int64_t count)
{
    const std::int64_t quotient = count / 10000;   // count >= 0
    const std::int64_t remainder = count % 10000;  // 0 .. 9999
    const bool up = remainder > 5000 || (remainder == 5000 && quotient % 2 != 0);
    return quotient + (up ? 1 : 0);
}

// Whether some i of 2 .. limit gives equal quotients n / i as a double and n \ i (truncated)
// as a double, which for 0 <= n < 2^31 and i >= 2 happens exactly when i divides n.
//
// The divisors are taken eight at a time without a branch, so that the compiler turns the
// divisions into vector divisions; a block stops the search once it holds a match. The result
// does not depend on the order in which the divisors are tried.
//
// Inside a block the truncated quotient is taken from the double quotient: with
// n = q*i + rem, 0 <= rem < i <= 46341, the double quotient lies within
// 2^-53 * 2^31 = 2^-22 of q + rem/i; for rem = 0 it is q itself (exact, q < 2^31), otherwise
// q + rem/i is at least 1/i > 2^-16 away from both q and q + 1, so the double lies strictly
// between them. Either way its truncation is q = n \ i, the integer quotient.
bool anyEqualQuotients(std::int32_t n, std::int32_t limit)
{
    constexpr std::int32_t kBlock = 8;
    const double x = n;
    std::int32_t i = 2;
    for (; i <= limit - (kBlock - 1); i += kBlock) {  // limit <= 46341: no overflow
        int equal = 0;
        for (std::int32_t k = 0; k < kBlock; ++k) {
            const double quotient = x / static_cast<double>(i + k);
            const double truncated = static_cast<double>(static_cast<std::int32_t>(quotient));
            equal |= quotient == truncated ? 1 : 0;
        }
        if (equal != 0) return true;
    }
    for (; i <= limit; ++i) {
        if (x / i == static_cast<double>(n / i)) return true;
    }
    return false;
}

}  // namespace

std::int64_t tenThousandthsOf(double r)
{
    if (!(r >= 0.0 && r < 2147483648.0)) throw rt::Error(rt::ErrorKind::Overflow);
    // Rounding the double product r * 10000 to an integer would round twice, and the first
    // rounding can land on a half (or leave one) that the exact product is not: it happens for
    // 71 square roots of 32-bit numbers, 99999999 among them. So the product is formed exactly:
    // r * 10000 = (16 r) * 625, and 16 r is exact. Write 16 r = m * 2^(e - 53) with m a
    // 53-bit integer (m < 2^53, e <= 35); then m * 625 < 2^63 is exact in 64 bits, and the
    // product needs only one rounding: a right shift by 53 - e >= 18 bits, ties to even.
    int e = 0;
    const double fraction = std::frexp(16.0 * r, &e);                            // 16 r = fraction * 2^e, [0.5, 1) or 0
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // exact
    return static_cast<std::int64_t>(shiftRoundedToEven(mantissa * 625, 53 - e));
}

std::int32_t trialLimit(std::int32_t n)
{
    const double root = rt::power(n, 0.5);                           // InvalidArgument for n < 0
    const std::int64_t count = tenThousandthsOf(root);               // 0 .. 463410000 for n >= 0
    return static_cast<std::int32_t>(wholeOfTenThousandths(count));  // 0 .. 46341
}

bool isPrimeEveryDivisor(std::int32_t n)
{
    return !anyEqualQuotients(n, trialLimit(n));
}

bool isPrimeOneByOne(std::int32_t n)
{
    const std::int32_t limit = trialLimit(n);
    bool result = true;
    for (std::int32_t i = 2; i <= limit; ++i) {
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
        if (isPrimeEveryDivisor(i)) {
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
    if (isPrimeEveryDivisor(n)) return rt::textOfInteger(n) + u"是质数";
    rt::Text result = rt::textOfInteger(n) + u"=";
    std::uint64_t steps = 0;
    for (;;) {
        if (++steps > budget) return std::nullopt;
        if (static_cast<double>(n) / i == static_cast<double>(n / i)) {
            result += rt::textOfInteger(i) + u"×";
            n = rt::roundToInt32(static_cast<double>(n) / i);
            ++factorCount;
        } else {
            ++i;
        }
        if (i > n) break;
        if (factorCount >= 1 && n > 10000000) {
            steps += static_cast<std::uint64_t>(trialLimit(n));
            if (steps > budget) return std::nullopt;
            if (isPrimeEveryDivisor(n)) {
                result += rt::textOfInteger(n) + u"×";
                break;
            }
        }
    }
    return rt::leftPart(result, rt::length(result) - 1);
}

}  // namespace karvelo::primes::engine::reference
