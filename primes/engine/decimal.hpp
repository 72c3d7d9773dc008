#pragma once
// Decimal digits of unsigned 32-bit numbers: one number at a time from a table of digit pairs,
// and eight digits at a time in one 64-bit word, to which a small number is added in a few
// instructions and no division.

#include <array>
#include <cstdint>
#include <cstring>
#if defined(_MSC_VER) && !defined(__clang__)
#include <cstdlib>  // _byteswap_uint64
#endif

namespace karvelo::primes::engine::decimal {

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
inline unsigned lengthOf(std::uint64_t value)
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

// ---- Eight digits in a word -------------------------------------------------------------------
// Byte k of a word holds the digit of 10^k: the units in the lowest byte, so that a carry runs
// from byte to byte as it does from digit to digit. A "biased" word holds each digit plus 0xF6:
// adding plain digits to it, a byte whose digits add up to 10 or more overflows into the next
// byte and keeps the right digit (d + 0xF6 + e + carry - 0x100 = d + e + carry - 10), while a
// byte without a carry keeps the bias, and with it its high bit.

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;
inline constexpr std::uint64_t kBias = 0xF6 * kEveryByte;
inline constexpr std::uint32_t kEightDigits = 100000000;

// The plain digits of value < 10^8.
constexpr std::uint64_t digitsOf(std::uint32_t value)
{
    std::uint64_t digits = 0;
    for (unsigned k = 0; k < 8; ++k, value /= 10) digits |= std::uint64_t{value % 10} << (8 * k);
    return digits;
}

// The biased digits of value < 10^8.
constexpr std::uint64_t biasedDigitsOf(std::uint32_t value)
{
    return digitsOf(value) + kBias;  // 9 + 0xF6 = 0xFF: no byte overflows
}

// The plain digits of a + b, for a biased, b plain and a + b < 10^8.
constexpr std::uint64_t sumDigits(std::uint64_t biased, std::uint64_t plain)
{
    const std::uint64_t sum = biased + plain;
    const std::uint64_t stillBiased = (sum >> 7) & kEveryByte;  // the bytes without a carry
    return sum - stillBiased * 0xF6;
}

// The biased digits of a + b, for a biased, b plain and a + b < 10^8.
constexpr std::uint64_t sumBiased(std::uint64_t biased, std::uint64_t plain)
{
    return sumDigits(biased, plain) + kBias;
}

// The ASCII text of plain digits, the digit of 10^7 first in memory order.
inline std::uint64_t textOfDigits(std::uint64_t digits)
{
    const std::uint64_t ascii = digits | 0x3030303030303030;
#if defined(__GNUC__)
    return __builtin_bswap64(ascii);
#elif defined(_MSC_VER)
    return _byteswap_uint64(ascii);
#else
    std::uint64_t swapped = 0;
    for (unsigned k = 0; k < 8; ++k) swapped |= ((ascii >> (8 * k)) & 0xFF) << (8 * (7 - k));
    return swapped;
#endif
}

}  // namespace karvelo::primes::engine::decimal
