#include "fuzz/properties/primechecks.hpp"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "primes/engine/isprime.hpp"
#include "primes/engine/listing.hpp"

namespace karvelo::fuzz {

namespace {

// The numbers of a list text, each a run of digits followed by one blank, without leading
// zeros; nothing when the text is not of that form.
std::optional<std::vector<std::int64_t>> numbersOfText(std::string_view text)
{
    std::vector<std::int64_t> numbers;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        if (blank == 0 || blank == std::string_view::npos || (text[0] == '0' && blank > 1)) {
            return std::nullopt;
        }
        std::int64_t number = 0;
        for (const char digit : text.substr(0, blank)) {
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
    for (std::int64_t n = std::max<std::int64_t>(a, 2); n <= b; ++n) {
        if (primes::是否质数(static_cast<std::int32_t>(n))) numbers.push_back(n);
    }
    return numbers;
}

std::string rangeName(std::int32_t a, std::int32_t b)
{
    return concat("[", std::to_string(a), ", ", std::to_string(b), "]");
}

Finding checkTextLimit(std::int32_t a, std::int32_t b, unsigned workers, const primes::PrimeList& list)
{
    primes::ListingOptions exact{list.size, workers};
    if (primes::listPrimes(a, b, exact).text() != list.text()) {
        return concat("the listing of ", rangeName(a, b), " with a limit of its own size differs");
    }
    if (list.size == 0) return {};
    try {
        primes::listPrimes(a, b, {list.size - 1, workers});
    } catch (const std::bad_alloc&) {
        return {};
    }
    return concat("the listing of ", rangeName(a, b), " exceeded its text limit");
}

}  // namespace

Finding checkListing(std::int32_t a, std::int32_t b, unsigned workers)
{
    const primes::PrimeList list = primes::listPrimes(a, b, {.workers = workers});
    if ((list.bytes == nullptr) != (list.size == 0)) {
        return concat("the listing of ", rangeName(a, b), " has a buffer that does not match its size");
    }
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
    return checkTextLimit(a, b, workers, list);
}

Finding checkListingInput(Bytes bytes)
{
    ByteReader in(bytes);
    const std::int32_t a = in.int32();
    const std::int64_t span = in.uint16() % 300;
    const bool downward = in.byte() % 2 != 0;
    const unsigned workers = in.byte() % 4;
    const std::int64_t b = std::clamp<std::int64_t>(downward ? a - span : a + span, INT32_MIN, INT32_MAX);
    return checkListing(a, static_cast<std::int32_t>(b), workers);
}

}  // namespace karvelo::fuzz
