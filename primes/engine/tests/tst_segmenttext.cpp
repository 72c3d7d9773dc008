// The pieces under the listing on their own: the text of sieved segments at every length of the
// numbers, with the size counted ahead of it, and the two ways of counting bits.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "plainsieve.hpp"
#include "popcount.hpp"
#include "rangesieve.hpp"
#include "segmenttext.hpp"

namespace karvelo::primes::engine::detail {
namespace {

// The text of [first, end), sieved as the listing does, segment by segment.
struct Written {
    std::string text;
    std::uint64_t counted = 0;  // the sizes textBytes gave
};

Written writeRange(std::uint64_t first, std::uint64_t end)
{
    sieve::WheelSieve sieve(end);
    Written written;
    std::vector<char> buffer(2 * (end - first) + 64);
    sieve::sieveRange(sieve, first, end, [&](std::span<const std::uint64_t> words, std::uint64_t from) {
        written.counted += sieve::textBytes(words, from);
        const char* out = sieve::writeText(words, from, buffer.data());
        written.text.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
    });
    return written;
}

// Segments whose words cross the places where the writer changes how it works: the words below
// 1000 written one number at a time, the powers of ten, a thousand inside a word, and the top.
TEST(SegmentText, IsThePlainSievesTextAtEveryLengthAndItsSizeIsCountedAhead)
{
    const std::uint64_t firsts[] = {0,       30,       960,       9960,       99990,     999960,
                                    9999960, 99999990, 999999960, 1000000020, 2147483400};
    for (const std::uint64_t first : firsts) {
        for (const std::uint64_t numbers : {std::uint64_t{240}, std::uint64_t{7200}, sieve::kSegmentNumbers + 240}) {
            const std::uint64_t end = std::min<std::uint64_t>(first + numbers, std::uint64_t{1} << 31);
            SCOPED_TRACE(testing::Message() << "[" << first << ", " << end << ")");
            const Written written = writeRange(first, end);
            // The wheel leaves out 2, 3 and 5; the listing writes them on its own.
            const std::int64_t from = static_cast<std::int64_t>(std::max<std::uint64_t>(first, 7));
            ASSERT_EQ(written.text, reference::plainSieveText(from, static_cast<std::int64_t>(end) - 1));
            ASSERT_EQ(written.counted, written.text.size());
        }
    }
}

std::uint64_t countBitByBit(const std::vector<std::uint64_t>& words)
{
    std::uint64_t count = 0;
    for (const std::uint64_t word : words) {
        for (unsigned b = 0; b < 64; ++b) count += (word >> b) & 1;
    }
    return count;
}

TEST(CountBits, AgreesWithACountBitByBitEitherWay)
{
    std::vector<std::uint64_t> words = {0, ~std::uint64_t{0}, 1, std::uint64_t{1} << 63, 0x5555555555555555};
    std::mt19937_64 random(20240613);
    for (int k = 0; k < 1000; ++k) words.push_back(random() & random());
    EXPECT_EQ(countBits(words), countBitByBit(words));
    EXPECT_EQ(countBitsPortably(words), countBitByBit(words));
    EXPECT_EQ(countBits({}), 0u);
    RecordProperty("popcount_instruction", countsBitsByInstruction() ? "yes" : "no");
}

}  // namespace
}  // namespace karvelo::primes::engine::detail
