#pragma once
// Decimal digits of unsigned 32-bit numbers, written two at a time from a table of digit pairs.

#include <array>
#include <cstdint>
#include <cstring>

namespace karvelo::primes::decimal {

// "00" "01" ... "99", one pair after the other.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Number of decimal digits of value: 1 .. 10.
inline unsigned lengthOf(std::uint32_t value)
{
    unsigned length = 1;
    for (std::uint64_t bound = 10; value >= bound; bound *= 10) ++length;
    return length;
}

// Writes the length = lengthOf(value) digits of value at out; returns out + length.
inline char* write(char* out, std::uint32_t value, unsigned length)
{
    char* end = out + length;
    char* p = end;
    while (value >= 100) {
        const std::uint32_t pair = value % 100;
        value /= 100;
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * pair], 2);
    }
    if (value >= 10) {
        std::memcpy(p - 2, &kDigitPairs[2 * value], 2);
    } else {
        p[-1] = static_cast<char>('0' + value);
    }
    return end;
}

}  // namespace karvelo::primes::decimal
