#include "primes/engine/factorization.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "divisibility.hpp"
#include "millerrabin.hpp"
#include "primes/engine/isprime.hpp"
#include "trialdivision.hpp"

namespace karvelo::primes::engine {

// The engine's internals this file uses.
using detail::aboveRoot;
using detail::divisionsWorthATest;
using detail::exactQuotient;
using detail::firstDivisorOrRoot;
using detail::kIndexAfter61;
using detail::OddDivisor;
using detail::OddDivisors;
using detail::oddDivisors;

namespace {

// The odd primes tried before the cofactor is first tested for primality, 3 .. 313: most
// numbers lose their small factors among them. At least 17 (3 .. 61), so that a tested cofactor,
// at least the square of the next prime, is above 61 as the test requires.
constexpr std::size_t kDivisionsBeforeTest = 64;
static_assert(kDivisionsBeforeTest >= kIndexAfter61);

// n < 2^31 has at most 30 prime factors.
constexpr std::size_t kMostFactors = 30;

// When m has no prime factor below divisors[k].prime: the index before which m is to be
// tested, or the end of the table for no test. The cofactor is tested only when enough primes
// remain to be tried up to its square root (trialdivision.hpp).
std::size_t nextTest(const OddDivisors& divisors, std::uint32_t m, std::size_t k)
{
    const std::size_t later = k + divisionsWorthATest();
    const bool worthIt = later < divisors.size() && !aboveRoot(divisors[later].prime, m);
    return worthIt ? std::max(k, kDivisionsBeforeTest) : divisors.size();
}

// Calls add(p) for every prime factor p of n >= 2, ascending, each as often as it divides n.
template <class Add>
void forEachPrimeFactor(std::int32_t n, Add&& add)
{
    const OddDivisors& divisors = oddDivisors();
    auto m = static_cast<std::uint32_t>(n);  // the part not yet factored, < 2^31
    for (; m % 2 == 0; m /= 2) add(2u);
    // m has no prime factor below divisors[k].prime, so it is 1 or a prime once that prime
    // exceeds its square root, or once the primality test says so. The last prime of the table,
    // 46349, exceeds the square root of every m < 2^31: every scan stops within the table.
    std::size_t k = 0;
    std::size_t testAt = nextTest(divisors, m, k);
    for (;;) {
        k = firstDivisorOrRoot(m, k, testAt);
        const OddDivisor& d = divisors[k];
        if (aboveRoot(d.prime, m)) break;
        if (k == testAt) {
            if (detail::isPrimeByMillerRabin(m)) break;  // m odd, >= 317^2 (k >= 64) > 61
            testAt = divisors.size();                    // no other test until m changes
            continue;
        }
        for (std::uint32_t q = exactQuotient(m, d); q <= d.limit; q = exactQuotient(m, d)) {
            add(d.prime);
            m = q;
        }
        testAt = nextTest(divisors, m, ++k);
    }
    if (m > 1) add(m);
}

// The longest line, "n=p1×p2×...": n of 10 digits and "=", then k <= 30 factors, whose digits
// number at most 10 + (k - 1) (a product has at least the digits of its factors together, less
// one for each multiplication), and k - 1 signs: 11 + 39 + 29.
constexpr std::size_t kLongestLine = 79;

// The line of a composite number, built in place and copied into a text once.
class LineBuffer {
public:
    void put(char16_t unit) { units_[size_++] = unit; }

    // The decimal digits of value, as rt::textOfInteger writes them.
    void putDigits(std::uint32_t value)
    {
        char digits[10];  // 4294967295 has ten
        const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        for (const char* digit = digits; digit != end; ++digit) put(static_cast<char16_t>(*digit));
    }

    rt::Text text() const { return rt::Text(units_.data(), size_); }

private:
    std::array<char16_t, kLongestLine> units_;
    std::size_t size_ = 0;
};

}  // namespace

std::vector<std::int32_t> primeFactors(std::int32_t n)
{
    std::vector<std::int32_t> factors;
    if (n < 2) return factors;
    factors.reserve(kMostFactors);
    forEachPrimeFactor(n, [&](std::uint32_t p) { factors.push_back(static_cast<std::int32_t>(p)); });
    return factors;
}

rt::Text factorizationLine(std::int32_t n)
{
    if (n == 0 || n == 1) return rt::textOfInteger(n) + u"无效";
    if (n < 0) (void)是否质数(n);  // raises InvalidArgument, as the test of the number typed does
    // A number is prime when it is its only prime factor: one factorization answers both.
    std::array<std::uint32_t, kMostFactors> factors;
    std::size_t count = 0;
    forEachPrimeFactor(n, [&](std::uint32_t p) { factors[count++] = p; });
    LineBuffer line;
    line.putDigits(static_cast<std::uint32_t>(n));
    if (count == 1) {
        for (const char16_t unit : std::u16string_view(u"是质数")) line.put(unit);
        return line.text();
    }
    for (std::size_t k = 0; k < count; ++k) {
        line.put(k == 0 ? u'=' : u'×');
        line.putDigits(factors[k]);
    }
    return line.text();
}

}  // namespace karvelo::primes::engine
