#include "presieve.hpp"

#include <initializer_list>

namespace karvelo::primes::sieve {

namespace {

Pattern makePattern(std::initializer_list<std::uint32_t> primes)
{
    std::uint64_t period = 1;
    for (const std::uint32_t p : primes) period *= p;
    Pattern pattern;
    pattern.words.assign(period, ~std::uint64_t{0});
    for (const std::uint32_t p : primes) {
        // odd multiples of p: 2j + 1 = p (2k + 1), j = (p - 1) / 2 + k p
        for (std::uint64_t j = (p - 1) / 2; j < period * 64; j += p) {
            pattern.words[j / 64] &= ~(std::uint64_t{1} << (j % 64));
        }
    }
    return pattern;
}

}  // namespace

const std::array<Pattern, 4>& presievePatterns()
{
    // 1155, 221, 437 and 899 words: 21 KiB together, read sequentially.
    static const std::array<Pattern, 4> patterns = {makePattern({3, 5, 7, 11}), makePattern({13, 17}),
                                                    makePattern({19, 23}), makePattern({29, 31})};
    return patterns;
}

void fillFromPatterns(std::uint64_t* words, std::size_t count, std::uint64_t firstWord)
{
    const auto& patterns = presievePatterns();
    const std::uint64_t* p0 = patterns[0].words.data();
    const std::uint64_t* p1 = patterns[1].words.data();
    const std::uint64_t* p2 = patterns[2].words.data();
    const std::uint64_t* p3 = patterns[3].words.data();
    const std::size_t n0 = patterns[0].words.size();
    const std::size_t n1 = patterns[1].words.size();
    const std::size_t n2 = patterns[2].words.size();
    const std::size_t n3 = patterns[3].words.size();
    std::size_t i0 = firstWord % n0, i1 = firstWord % n1, i2 = firstWord % n2, i3 = firstWord % n3;
    for (std::size_t w = 0; w < count; ++w) {
        words[w] = p0[i0] & p1[i1] & p2[i2] & p3[i3];
        if (++i0 == n0) i0 = 0;
        if (++i1 == n1) i1 = 0;
        if (++i2 == n2) i2 = 0;
        if (++i3 == n3) i3 = 0;
    }
}

}  // namespace karvelo::primes::sieve
