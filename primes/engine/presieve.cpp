#include "presieve.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "wheel.hpp"

namespace karvelo::primes::engine::sieve {

namespace {

// The wheel bytes of one period of a few primes' multiples: byte g of the pattern stands for
// byte g + k * period of the sieve, for every k, since shifting a number by 30 * period keeps
// its remainders by those primes.
struct Pattern {
    std::vector<std::uint8_t> bytes;
};

Pattern makePattern(std::initializer_list<std::uint32_t> primes)
{
    std::uint64_t period = 1;
    for (const std::uint32_t p : primes) period *= p;
    Pattern pattern;
    pattern.bytes.assign(period, 0xFF);
    for (const std::uint32_t p : primes) {
        // The multiples p * m on the wheel have m on the wheel too.
        for (std::uint64_t n = p; n < kWheel * period; n += 2 * p) {
            const unsigned bit = bitOfResidue(static_cast<std::uint32_t>(n % kWheel));
            if (bit < 8) pattern.bytes[n / kWheel] &= static_cast<std::uint8_t>(~(1u << bit));
        }
    }
    return pattern;
}

// Eight patterns of 7 .. 97, each about 33 KB or 8 KB: 215 KB together, read sequentially.
using Patterns = std::array<Pattern, 8>;

const Patterns& patterns()
{
    static const Patterns made = {makePattern({7, 67, 71}),  makePattern({11, 41, 73}), makePattern({13, 43, 59}),
                                  makePattern({17, 37, 53}), makePattern({19, 29, 61}), makePattern({23, 31, 47}),
                                  makePattern({79, 97}),     makePattern({83, 89})};
    return made;
}

}  // namespace

void presieve(std::uint8_t* bytes, std::size_t count, std::uint64_t firstByte)
{
    const Patterns& all = patterns();
    std::array<const std::uint8_t*, 8> from;
    std::array<std::size_t, 8> left;  // bytes of each pattern before it starts over
    for (std::size_t j = 0; j < all.size(); ++j) {
        const std::size_t period = all[j].bytes.size();
        const std::size_t at = static_cast<std::size_t>(firstByte % period);
        from[j] = all[j].bytes.data() + at;
        left[j] = period - at;
    }
    // In runs over which no pattern starts over, all eight are combined in one pass.
    while (count > 0) {
        const std::size_t run = std::min(count, *std::min_element(left.begin(), left.end()));
        for (std::size_t i = 0; i < run; ++i) {
            bytes[i] = static_cast<std::uint8_t>(from[0][i] & from[1][i] & from[2][i] & from[3][i] & from[4][i] &
                                                 from[5][i] & from[6][i] & from[7][i]);
        }
        bytes += run;
        count -= run;
        for (std::size_t j = 0; j < all.size(); ++j) {
            from[j] += run;
            left[j] -= run;
            if (left[j] == 0) {
                from[j] = all[j].bytes.data();
                left[j] = all[j].bytes.size();
            }
        }
    }
}

}  // namespace karvelo::primes::engine::sieve
