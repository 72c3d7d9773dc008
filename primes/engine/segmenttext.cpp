#include "segmenttext.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "decimal.hpp"
#include "popcount.hpp"
#include "wheel.hpp"

namespace karvelo::primes::engine::sieve {

namespace {

// The text of a number is that of n / 1000, its "thousands", followed by its lowest three digits
// and the blank. A word's 240 numbers lie in at most two thousands: the text of both is made once
// per word, each prime picks one of them and adds its last digits from a table.

// The last three digits and the blank of s % 1000, for s = 0 .. 999 + 239, in ASCII, the first
// in the lowest byte.
inline constexpr std::array<std::uint32_t, 1000 + kWordNumbers> kLastDigits = [] {
    std::array<std::uint32_t, 1000 + kWordNumbers> text{};
    for (std::uint32_t s = 0; s < text.size(); ++s) {
        const std::uint32_t lastThree = s % 1000;
        text[s] = ('0' + lastThree / 100) | ('0' + lastThree / 10 % 10) << 8 | ('0' + lastThree % 10) << 16 |
                  std::uint32_t{' '} << 24;
    }
    return text;
}();

// The smallest power of ten above `number`: where the numbers gain a digit.
std::uint64_t nextPowerOfTen(std::uint64_t number)
{
    std::uint64_t power = 10;
    while (power <= number) power *= 10;
    return power;
}

// The last `Digits` digits of biased digits (decimal.hpp) in ASCII, the first in the lowest byte.
template <unsigned Digits>
std::uint64_t lastDigitsText(std::uint64_t biased)
{
    return decimal::textOfDigits(biased - decimal::kBias) >> (8 * (8 - Digits));
}

// The bits of a word whose offsets lie below t, for t = 0 .. 240.
inline constexpr std::array<std::uint64_t, kWordNumbers + 1> kBitsBelowOffset = [] {
    std::array<std::uint64_t, kWordNumbers + 1> masks{};
    for (std::uint32_t t = 0; t <= kWordNumbers; ++t) {
        for (unsigned b = 0; b < 64; ++b) {
            if (kOffsetOfBit[b] < t) masks[t] |= std::uint64_t{1} << b;
        }
    }
    return masks;
}();

// Writes the primes of `bits` of a word whose first number has its last three digits `low` and
// whose primes all have `thousands`, given as its text (8 bytes, or 4 where it has at most 3
// digits), followed by their last digits over the thousands' excess: exactly Length + 1 bytes each.
template <unsigned Length>
char* putPrimes(std::uint64_t bits, std::uint32_t low, std::uint64_t thousands, char* out)
{
    constexpr unsigned kHigh = Length - 3;  // digits of the thousands
    for (; bits != 0; bits &= bits - 1) {
        const std::uint32_t lastDigits = low + kOffsetOfBit[static_cast<unsigned>(std::countr_zero(bits))];
        if constexpr (kHigh > 3) {
            std::memcpy(out, &thousands, 8);
        } else {
            const auto shortThousands = static_cast<std::uint32_t>(thousands);
            std::memcpy(out, &shortThousands, 4);
        }
        std::memcpy(out + kHigh, &kLastDigits[lastDigits], 4);
        out += Length + 1;
    }
    return out;
}

// The primes of `count` words from number `first` on, all of which have Length digits, 4 .. 10.
// A word's primes below the next thousand come first, then those in it.
template <unsigned Length>
char* writeRun(const std::uint64_t* words, std::size_t count, std::uint64_t first, char* out)
{
    static_assert(Length >= 4 && Length <= 10);
    constexpr unsigned kHigh = Length - 3;  // digits of the thousands, at most 7: below 10^8
    auto low = static_cast<std::uint32_t>(first % 1000);
    std::uint64_t next = decimal::biasedDigitsOf(static_cast<std::uint32_t>(first / 1000));
    std::uint64_t high = lastDigitsText<kHigh>(next);
    next = decimal::sumBiased(next, 1);
    std::uint64_t higher = lastDigitsText<kHigh>(next);
    for (std::size_t w = 0; w < count; ++w) {
        const std::uint64_t below = words[w] & kBitsBelowOffset[std::min<std::uint32_t>(1000 - low, kWordNumbers)];
        out = putPrimes<Length>(below, low, high, out);
        out = putPrimes<Length>(words[w] ^ below, low, higher, out);
        low += kWordNumbers;
        if (low >= 1000) {
            // The next word begins in the next thousand (below 2^32 / 1000 < 10^7 thousands).
            low -= 1000;
            high = higher;
            next = decimal::sumBiased(next, 1);
            higher = lastDigitsText<kHigh>(next);
        }
    }
    return out;
}

char* writeRunOfLength(unsigned length, const std::uint64_t* words, std::size_t count, std::uint64_t first, char* out)
{
    switch (length) {
        case 4: return writeRun<4>(words, count, first, out);
        case 5: return writeRun<5>(words, count, first, out);
        case 6: return writeRun<6>(words, count, first, out);
        case 7: return writeRun<7>(words, count, first, out);
        case 8: return writeRun<8>(words, count, first, out);
        case 9: return writeRun<9>(words, count, first, out);
        default: return writeRun<10>(words, count, first, out);
    }
}

// The primes of one word, each written on its own.
char* writeWord(std::uint64_t bits, std::uint64_t first, char* out)
{
    for (; bits != 0; bits &= bits - 1) {
        const std::uint64_t prime = first + kOffsetOfBit[static_cast<unsigned>(std::countr_zero(bits))];
        out = decimal::write(out, static_cast<std::uint32_t>(prime), decimal::lengthOf(prime));
        *out++ = ' ';
    }
    return out;
}

// The primes of the words from number x on (first <= x < first + 240 * words.size()).
std::uint64_t primesFrom(std::span<const std::uint64_t> words, std::uint64_t first, std::uint64_t x)
{
    const std::uint64_t offset = x - first;
    const auto word = static_cast<std::size_t>(offset / kWordNumbers);
    const std::uint64_t partial = words[word] & ~kBitsBelowOffset[offset % kWordNumbers];
    return detail::countBits({&partial, 1}) + detail::countBits(words.subspan(word + 1));
}

}  // namespace

std::uint64_t textBytes(std::span<const std::uint64_t> words, std::uint64_t first)
{
    const std::uint64_t end = first + kWordNumbers * words.size();
    std::uint64_t bytes = detail::countBits(words) * (decimal::lengthOf(first) + 1);
    for (std::uint64_t power = 10; power < end; power *= 10) {
        if (power > first) bytes += primesFrom(words, first, power);  // a digit more from here on
    }
    return bytes;
}

char* writeText(std::span<const std::uint64_t> words, std::uint64_t first, char* out)
{
    std::size_t w = 0;
    std::uint64_t number = first;  // the first number of word w
    while (w < words.size()) {
        if (number < 1000) {  // the few words of numbers below 1000: one by one
            out = writeWord(words[w], number, out);
            ++w;
            number += kWordNumbers;
            continue;
        }
        const std::uint64_t change = nextPowerOfTen(number);
        const auto run =
            static_cast<std::size_t>(std::min<std::uint64_t>(words.size() - w, (change - number) / kWordNumbers));
        if (run > 0) {
            out = writeRunOfLength(decimal::lengthOf(number), words.data() + w, run, number, out);
            w += run;
            number += kWordNumbers * run;
        }
        if (w < words.size() && number < change) {  // number < change < number + 240
            out = writeWord(words[w], number, out);
            ++w;
            number += kWordNumbers;
        }
    }
    return out;
}

}  // namespace karvelo::primes::engine::sieve
