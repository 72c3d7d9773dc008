#include "segment_text.hpp"

#include <array>
#include <bit>

#include "decimal.hpp"
#include "odd_sieve.hpp"

namespace karvelo::primes::sieve {

namespace {

// Bit of the first odd number with more than d digits, d = 1 .. 9: 10^d / 2 stands for
// 10^d + 1. 32-bit numbers have at most 10 digits.
constexpr std::array<std::uint64_t, 9> kLengthSteps = {5, 50, 500, 5000, 50000, 500000, 5000000, 50000000, 500000000};

std::uint64_t countFrom(std::span<const std::uint64_t> words, std::uint64_t bit)
{
    std::uint64_t count = 0;
    std::size_t w = bit / kWordBits;
    if (w >= words.size()) return 0;
    count += std::popcount(words[w] >> (bit % kWordBits));
    for (++w; w < words.size(); ++w) count += std::popcount(words[w]);
    return count;
}

// Whether a digit-count step lies strictly inside the segment.
bool hasLengthStep(std::uint64_t first, std::uint64_t end)
{
    for (const std::uint64_t step : kLengthSteps) {
        if (step > first && step < end) return true;
    }
    return false;
}

}  // namespace

TextSize measureText(std::span<const std::uint64_t> words, std::uint64_t first)
{
    const std::uint64_t end = first + words.size() * kWordBits;
    TextSize size;
    size.primes = countFrom(words, 0);
    // Every prime takes the length of the segment's first number plus its blank, and one
    // digit more for each step it lies above.
    const unsigned firstLength = decimal::lengthOf(static_cast<std::uint32_t>(numberOf(first)));
    size.bytes = size.primes * (firstLength + 1);
    for (const std::uint64_t step : kLengthSteps) {
        if (step > first && step < end) size.bytes += countFrom(words, step - first);
    }
    return size;
}

char* writeText(std::span<const std::uint64_t> words, std::uint64_t first, char* out)
{
    const std::uint64_t end = first + words.size() * kWordBits;
    const bool mixedLengths = hasLengthStep(first, end);
    const unsigned fixedLength = decimal::lengthOf(static_cast<std::uint32_t>(numberOf(first)));
    for (std::size_t w = 0; w < words.size(); ++w) {
        const auto base = static_cast<std::uint32_t>(numberOf(first + w * kWordBits));
        for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
            const std::uint32_t prime = base + 2 * static_cast<std::uint32_t>(std::countr_zero(bits));
            const unsigned length = mixedLengths ? decimal::lengthOf(prime) : fixedLength;
            out = decimal::write(out, prime, length);
            *out++ = ' ';
        }
    }
    return out;
}

}  // namespace karvelo::primes::sieve
