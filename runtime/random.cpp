// The program's one random-number generator, the classic 24-bit linear congruential generator
//     x = (x * 1140671485 + 12820163) mod 2^24,   starting from x = 327680 (0x50000),
// whose draw is x / 2^24. Seeding sets x to a mix of the high 32 bits of the seed taken as a
// double, in bits 8..23 (bits 0..7 cleared), so that one seed always starts one sequence. Those
// bits hold the sign, the exponent and the top 20 bits of the significand, so timer values more
// than a small fraction of a second apart seed different sequences.

#include <bit>
#include <cstdint>

#include "runtime/runtime.hpp"

namespace karvelo::rt {

namespace {

constexpr std::uint32_t kMultiplier = 1140671485u;
constexpr std::uint32_t kIncrement = 12820163u;
constexpr std::uint32_t kStateMask = 0xFFFFFFu;  // 2^24 divides 2^32, so wrapping is harmless
constexpr float kModulus = 16777216.0f;          // 2^24

// The generator's state: the only global mutable state of the run-time services.
std::uint32_t state = 0x50000u;

}  // namespace

void seed(float value)
{
    const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(value));
    const auto high = static_cast<std::uint32_t>(bits >> 32);
    state = ((high ^ (high >> 16)) & 0xFFFFu) << 8;
}

// x < 2^24 is exact in a float, so the draw is exactly x / 2^24 and below 1.
float nextRandom()
{
    state = (state * kMultiplier + kIncrement) & kStateMask;
    return static_cast<float>(state) / kModulus;
}

}  // namespace karvelo::rt
