/*
 * Checks the prime factorization of one number against plain trial division and against itself.
 * checkFactorization first settles negative numbers, then 0 and 1, and from 2 on compares the
 * primality test, the factor list and the written line. The list is verified before the line,
 * because the line of a composite number is read back and compared with that list. An empty
 * Finding means that the number passed.
 */
#include "primechecks.hpp"

#include <string>
#include <vector>

#include "primes/engine/factorization.hpp"
#include "primes/engine/isprime.hpp"

namespace karvelo::fuzz {

namespace {

// The bound d <= n / d stands for d * d <= n without overflowing. For 49 the loop still reaches d
// = 7, as 49 / 7 = 7, and finds the divisor.
bool isPrimeByTrialDivision(std::uint32_t n)
{
    if (n < 2) return false;
    for (std::uint32_t d = 2; d <= n / d; ++d) {
        if (n % d == 0) return false;
    }
    return true;
}

rt::Text asciiText(const std::string& ascii)
{
    return rt::Text(ascii.begin(), ascii.end());
}

// The factors of a line "n=f×f×…" read back: each a run of ASCII digits without a leading
// zero; nothing when the line is not of that form.
std::optional<std::vector<std::int64_t>> factorsOfLine(rt::TextView line, std::int32_t n)
{
    const rt::Text head = asciiText(std::to_string(n)) + u"=";
    if (!line.starts_with(head)) return std::nullopt;
    line.remove_prefix(head.size());
    std::vector<std::int64_t> factors;
    while (true) {
        std::int64_t factor = 0;
        std::size_t digits = 0;
        for (; digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9'; ++digits) {
            factor = factor * 10 + (line[digits] - u'0');
            // Checked after each digit, so the next factor * 10 starts from at most INT32_MAX and
            // stays far inside 64 bits.
            if (factor > INT32_MAX) return std::nullopt;
        }
        // No digits means a missing factor, as in "12=2××3" or after a trailing "×".
        if (digits == 0 || (line[0] == u'0' && digits > 1)) return std::nullopt;
        factors.push_back(factor);
        line.remove_prefix(digits);
        if (line.empty()) return factors;
        if (line.front() != u'×') return std::nullopt;
        line.remove_prefix(1);
    }
}

Finding checkFactors(std::int32_t n, const std::vector<std::int32_t>& factors)
{
    std::uint64_t product = 1;
    // Starting at 2 rejects 0, 1 and negative factors by the first comparison, before the cast to
    // unsigned below.
    std::int32_t previous = 2;
    for (const std::int32_t factor : factors) {
        if (factor < previous || !primes::engine::是否质数(factor) ||
            !isPrimeByTrialDivision(static_cast<std::uint32_t>(factor))) {
            return concat("primeFactors of ", show(n), " holds ", show(factor), ", not an ascending prime");
        }
        previous = factor;
        product *= static_cast<std::uint64_t>(factor);
        // Stopping here keeps the product at or below n before each multiplication, so it cannot
        // wrap around 64 bits and match n by accident.
        if (product > static_cast<std::uint64_t>(n)) break;
    }
    if (product != static_cast<std::uint64_t>(n)) {
        return concat("the prime factors of ", show(n), " do not multiply back to it");
    }
    return {};
}

}  // namespace

Finding checkFactorization(std::int32_t n)
{
    const auto line = outcomeOf([&] { return primes::engine::factorizationLine(n); });
    if (n < 0) {
        if (!line.failedWith(rt::ErrorKind::InvalidArgument) || !primes::engine::primeFactors(n).empty()) {
            return concat("the factorization of the negative ", show(n), " gave ", describe(line));
        }
        return {};
    }
    // 0 and 1 have no factorization: the line says so, as "1无效", without an error, and the factor
    // list is empty.
    if (n < 2) {
        const rt::Text expected = asciiText(std::to_string(n)) + u"无效";
        if (line.value != expected || !primes::engine::primeFactors(n).empty()) {
            return concat("the factorization of ", show(n), " gave ", describe(line));
        }
        return {};
    }
    const bool prime = isPrimeByTrialDivision(static_cast<std::uint32_t>(n));
    if (primes::engine::是否质数(n) != prime) {
        return concat("是否质数 of ", show(n), " differs from trial division");
    }
    const std::vector<std::int32_t> factors = primes::engine::primeFactors(n);
    if (Finding finding = checkFactors(n, factors); !finding.empty()) return finding;
    if (!line.value) return concat("the factorization line of ", show(n), " gave ", describe(line));
    if (prime) {
        if (*line.value != asciiText(std::to_string(n)) + u"是质数") {
            return concat("the line of the prime ", show(n), " is ", show(*line.value));
        }
        return {};
    }
    // For 12 the line "12=2×2×3" reads back as 2, 2, 3, which must equal the list in order and in
    // repetitions.
    const auto read = factorsOfLine(*line.value, n);
    if (!read || *read != std::vector<std::int64_t>(factors.begin(), factors.end())) {
        return concat("the line of ", show(n), ", ", show(*line.value), ", does not read back to its prime factors");
    }
    return {};
}

// Input shorter than four bytes still gives a number, since the reader supplies zeros; empty input
// checks 0.
Finding checkFactorizationInput(Bytes bytes)
{
    ByteReader in(bytes);
    return checkFactorization(in.int32());
}

}  // namespace karvelo::fuzz
