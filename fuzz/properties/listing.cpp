/*
 * Compares listPrimes with primes worked out separately. An input function decodes fuzz bytes into
 * a range and a worker count; the check parses the list text into numbers first, because the later
 * comparisons need them. Short ranges are compared with 是否质数 number by number, then listed again
 * under a tight text limit and into used pages. Wide ranges are compared with a sieve, at both
 * ends with 是否质数, and with two lists joined at a cut. The first broken property ends the check.
 */
#include "primechecks.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "primes/engine/isprime.hpp"
#include "primes/engine/listing.hpp"
#include "runtime/pagebuffer.hpp"

namespace karvelo::fuzz {

namespace {

// The numbers of a list text, each a run of digits followed by one blank, without leading
// zeros; nothing when the text is not of that form.
std::optional<std::vector<std::int64_t>> numbersOfText(std::string_view text)
{
    std::vector<std::int64_t> numbers;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        // Refuses a leading or doubled blank, a last number without its blank, and a leading zero:
        // "07 " fails because blank is 2, while "0 " passes. An empty text never gets here and
        // gives no numbers.
        if (blank == 0 || blank == std::string_view::npos || (text[0] == '0' && blank > 1)) {
            return std::nullopt;
        }
        std::int64_t number = 0;
        for (const char digit : text.substr(0, blank)) {
            // Testing number before it grows keeps the product small, at most 2147483647 × 10 + 9.
            // A value above INT32_MAX can still come out and then fails the comparison with the
            // expected primes.
            if (digit < '0' || digit > '9' || number > INT32_MAX) return std::nullopt;
            number = number * 10 + (digit - '0');
        }
        numbers.push_back(number);
        text.remove_prefix(blank + 1);
    }
    return numbers;
}

std::vector<std::int64_t> primesByTest(std::int32_t a, std::int32_t b)
{
    std::vector<std::int64_t> numbers;
    // n has 64 bits so that the loop ends when b is INT32_MAX; a 32-bit counter would overflow on
    // the last step.
    for (std::int64_t n = std::max<std::int64_t>(a, 2); n <= b; ++n) {
        if (primes::engine::是否质数(static_cast<std::int32_t>(n))) numbers.push_back(n);
    }
    return numbers;
}

// The primes of [max(a, 2), b] by a plain sieve of the range: every multiple of a number up to
// the square root of b that 是否质数 calls prime crossed off, from its square on.
std::vector<std::int64_t> primesBySieve(std::int32_t a, std::int32_t b)
{
    std::vector<std::int64_t> numbers;
    const std::int64_t low = std::max<std::int64_t>(a, 2);
    // Without this return, b - low + 1 could be negative and turn into a huge size.
    if (low > b) return numbers;
    std::vector<char> prime(static_cast<std::size_t>(b - low + 1), 1);
    for (std::int64_t p = 2; p * p <= b; ++p) {
        if (!primes::engine::是否质数(static_cast<std::int32_t>(p))) continue;
        // (low + p - 1) / p * p is the first multiple of p not below low: for low 10 and p 3 it is
        // 12. Starting no earlier than p * p leaves p itself standing, and smaller multiples have
        // a smaller prime factor.
        for (std::int64_t m = std::max(p * p, (low + p - 1) / p * p); m <= b; m += p) prime[m - low] = 0;
    }
    for (std::int64_t n = low; n <= b; ++n) {
        if (prime[n - low] != 0) numbers.push_back(n);
    }
    return numbers;
}

std::string rangeName(std::int32_t a, std::int32_t b)
{
    return concat("[", std::to_string(a), ", ", std::to_string(b), "]");
}

Finding checkTextLimit(std::int32_t a, std::int32_t b, unsigned workers, const primes::engine::PrimeList& list)
{
    const std::size_t size = list.text().size();
    primes::engine::ListingOptions exact{size, workers};
    if (primes::engine::listPrimes(a, b, exact).text() != list.text()) {
        return concat("the listing of ", rangeName(a, b), " with a limit of its own size differs");
    }
    // For an empty text, size - 1 would wrap round to the largest size_t, which is no tight limit.
    if (size == 0) return {};
    try {
        primes::engine::listPrimes(a, b, {size - 1, workers});
    } catch (const std::bad_alloc&) {
        return {};
    }
    return concat("the listing of ", rangeName(a, b), " exceeded its text limit");
}

// A listing again writes over whatever an earlier list left in the pages it is handed.
Finding checkListingAgain(std::int32_t a, std::int32_t b, unsigned workers, const primes::engine::PrimeList& list)
{
    rt::PageBuffer used(list.text().size() + 64);
    // Nines are digits, so a leftover byte taken into the new text would alter it.
    std::memset(used.data(), '9', used.size());
    if (primes::engine::listPrimes(a, b, {.workers = workers}, std::move(used)).text() != list.text()) {
        return concat("the listing of ", rangeName(a, b), " into an earlier list's pages differs");
    }
    return {};
}

}  // namespace

Finding checkListing(std::int32_t a, std::int32_t b, unsigned workers)
{
    const primes::engine::PrimeList list = primes::engine::listPrimes(a, b, {.workers = workers});
    const auto numbers = numbersOfText(list.text());
    if (!numbers) {
        return concat("the list text of ", rangeName(a, b), " is malformed: ", std::string(list.text()));
    }
    if (*numbers != primesByTest(a, b)) {
        return concat("the list text of ", rangeName(a, b), " differs from 是否质数: ", std::string(list.text()));
    }
    if (static_cast<std::size_t>(list.count) != numbers->size()) {
        return concat("the listing of ", rangeName(a, b), " counts ", std::to_string(list.count),
                      " primes, its text holds ", std::to_string(numbers->size()));
    }
    if (Finding found = checkTextLimit(a, b, workers, list); !found.empty()) return found;
    return checkListingAgain(a, b, workers, list);
}

Finding checkWideListing(std::int32_t a, std::int32_t b, std::int32_t cut, unsigned workers)
{
    const primes::engine::PrimeList list = primes::engine::listPrimes(a, b, {.workers = workers});
    const auto numbers = numbersOfText(list.text());
    if (!numbers) return concat("the list text of ", rangeName(a, b), " is malformed");
    if (*numbers != primesBySieve(a, b)) {
        return concat("the list text of ", rangeName(a, b), " differs from a plain sieve of the range");
    }
    if (static_cast<std::size_t>(list.count) != numbers->size()) {
        return concat("the listing of ", rangeName(a, b), " has a count that does not match its text");
    }
    // Computed in 64 bits because a + 100 and b - 100 can leave the 32-bit range. The bounds stop
    // at b and a, so a short range is tested whole from both sides.
    const std::int32_t headEnd = static_cast<std::int32_t>(std::min<std::int64_t>(b, std::int64_t{a} + 100));
    const std::int32_t tailStart = static_cast<std::int32_t>(std::max<std::int64_t>(a, std::int64_t{b} - 100));
    const std::vector<std::int64_t> head = primesByTest(a, headEnd);
    const std::vector<std::int64_t> tail = primesByTest(tailStart, b);
    if (!std::equal(head.begin(), head.end(), numbers->begin()) ||
        !std::equal(tail.rbegin(), tail.rend(), numbers->rbegin())) {
        return concat("the ends of the list text of ", rangeName(a, b), " differ from 是否质数");
    }
    // cut < b keeps cut + 1 from overflowing and leaves both parts at least one number. Each prime
    // carries its own blank, so the two texts join without a separator.
    if (a <= cut && cut < b) {
        const primes::engine::PrimeList left = primes::engine::listPrimes(a, cut, {.workers = workers});
        const primes::engine::PrimeList right = primes::engine::listPrimes(cut + 1, b, {.workers = workers});
        if (std::string(left.text()) + std::string(right.text()) != list.text() ||
            left.count + right.count != list.count) {
            return concat("the lists of ", rangeName(a, cut), " and ", rangeName(cut + 1, b),
                          " do not join to that of ", rangeName(a, b));
        }
    }
    return {};
}

Finding checkWideListingInput(Bytes bytes)
{
    ByteReader in(bytes);
    const std::int32_t a = in.int32();
    // The left operand of >> is evaluated first, so the four span bytes are read before the shift
    // byte. 0xFFFFFF shifted by 20 gives a span of 15.
    const std::int64_t span = (in.uint32() & 0xFFFFFF) >> (in.byte() % 24);
    const std::int64_t b = std::min<std::int64_t>(std::int64_t{a} + span, INT32_MAX);
    const std::int32_t cut = static_cast<std::int32_t>(a + static_cast<std::int64_t>(in.uint32() % (span + 1)));
    const unsigned workers = in.byte() % 4;
    return checkWideListing(a, static_cast<std::int32_t>(b), std::min<std::int32_t>(cut, static_cast<std::int32_t>(b)),
                            workers);
}

Finding checkListingInput(Bytes bytes)
{
    ByteReader in(bytes);
    const std::int32_t a = in.int32();
    const std::int64_t span = in.uint16() % 300;
    const bool downward = in.byte() % 2 != 0;
    const unsigned workers = in.byte() % 4;
    // The sum and difference are 64-bit, so nothing overflows before the clamp. With a = 10 and
    // span 3 downward the range is [10, 7], whose list must be empty.
    const std::int64_t b = std::clamp<std::int64_t>(downward ? a - span : a + span, INT32_MIN, INT32_MAX);
    return checkListing(a, static_cast<std::int32_t>(b), workers);
}

}  // namespace karvelo::fuzz
