/*
 * Counts the set bits of a span of words through a function pointer picked at run time. The first
 * countBits call asks the processor and keeps the answer in a static; later calls go straight
 * through that pointer. On x86 a loop over the instruction and an arithmetic loop are both built,
 * while other targets have the std::popcount loop alone. The portable count can also be called by
 * itself, whatever the processor offers.
 */
#include "popcount.hpp"

#include <bit>

#include "cpufeatures.hpp"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define KARVELO_X86_GNU 1
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <intrin.h>
#define KARVELO_X86_MSVC 1
#endif

namespace karvelo::primes::engine::detail {

namespace {

using Count = std::uint64_t (*)(std::span<const std::uint64_t>);

#if defined(KARVELO_X86_GNU) || defined(KARVELO_X86_MSVC)
// Bits summed in pairs, nibbles and bytes, then the bytes by one multiplication: std::popcount
// would call a library function that looks the bytes up in a table.
std::uint64_t portableCount(std::span<const std::uint64_t> words)
{
    std::uint64_t total = 0;
    for (std::uint64_t x : words) {
        // Each pair of bits becomes its own count: 11 (3) minus 01 gives 10 (2), and 10 minus 01
        // gives 01.
        x -= (x >> 1) & 0x5555555555555555;
        x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
        // The top byte of the product is the sum of all eight byte counts. No partial sum exceeds
        // 64, so no byte carries into the next.
        total += (x * 0x0101010101010101) >> 56;
    }
    return total;
}
#else
std::uint64_t portableCount(std::span<const std::uint64_t> words)
{
    std::uint64_t total = 0;
    for (const std::uint64_t x : words) total += static_cast<std::uint64_t>(std::popcount(x));
    return total;
}
#endif

#if defined(KARVELO_X86_GNU)
// Compiled for processors with POPCNT only; called only on them.
__attribute__((target("popcnt"))) std::uint64_t instructionCount(std::span<const std::uint64_t> words)
{
    std::uint64_t total = 0;
    for (const std::uint64_t x : words) total += static_cast<std::uint64_t>(__builtin_popcountll(x));
    return total;
}

#elif defined(KARVELO_X86_MSVC)
std::uint64_t instructionCount(std::span<const std::uint64_t> words)
{
    std::uint64_t total = 0;
#if defined(_M_X64)
    for (const std::uint64_t x : words) total += __popcnt64(x);
#else
    // __popcnt takes 32 bits, so each half of the word is counted apart.
    for (const std::uint64_t x : words)
        total += __popcnt(static_cast<unsigned>(x)) + __popcnt(static_cast<unsigned>(x >> 32));
#endif
    return total;
}

#endif

Count chosenCount()
{
#if defined(KARVELO_X86_GNU) || defined(KARVELO_X86_MSVC)
    if (cpu::hasPopcnt()) return instructionCount;
#endif
    return portableCount;
}

}  // namespace

std::uint64_t countBits(std::span<const std::uint64_t> words)
{
    // Initialised once, even if several threads make the first call together.
    static const Count count = chosenCount();
    return count(words);
}

std::uint64_t countBitsPortably(std::span<const std::uint64_t> words)
{
    return portableCount(words);
}

bool countsBitsByInstruction()
{
    // Where no instruction loop is built, chosenCount returns portableCount itself and this is
    // false.
    return chosenCount() != portableCount;
}

}  // namespace karvelo::primes::engine::detail
