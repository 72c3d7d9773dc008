#include "wheelsieve.hpp"

#include <algorithm>
#include <cstring>

#include "presieve.hpp"
#include "smallprimes.hpp"
#include "wheel.hpp"

namespace karvelo::primes::engine::sieve {

namespace {

// The multiples of a prime p = 30 q + r that the wheel keeps are p * m with m = 30 j + w, w one
// of kResidues: number 30 (p j + q w) + r w, so byte p j + q w + (r w) / 30 and the bit of
// (r w) % 30. From one such m to the next, w goes through kResidues and j grows by one after 29;
// the byte moves by q times the step of w plus a constant that depends on r and w only.

// (r w) / 30 for the r of class R and the w of bit k.
constexpr std::uint32_t carry(unsigned R, unsigned k)
{
    return kResidues[R] * kResidues[k] / kWheel;
}

// The byte's step from the multiple of bit k to the next: q * kStepOfQ[k] + kStepConstant[R][k].
inline constexpr std::array<std::uint32_t, 8> kStepOfQ = {6, 4, 2, 4, 2, 4, 6, 2};

inline constexpr std::array<std::array<std::uint32_t, 8>, 8> kStepConstant = [] {
    std::array<std::array<std::uint32_t, 8>, 8> steps{};
    for (unsigned R = 0; R < 8; ++R) {
        for (unsigned k = 0; k < 7; ++k) steps[R][k] = carry(R, k + 1) - carry(R, k);
        steps[R][7] = kResidues[R] + carry(R, 0) - carry(R, 7);  // j grows: p bytes on
    }
    return steps;
}();

// The byte of the multiple of bit k less that of bit 0 in one turn of the wheel:
// q * (w - 1) + kTurnConstant[R][k].
inline constexpr std::array<std::array<std::uint32_t, 8>, 8> kTurnConstant = [] {
    std::array<std::array<std::uint32_t, 8>, 8> offsets{};
    for (unsigned R = 0; R < 8; ++R) {
        for (unsigned k = 0; k < 8; ++k) offsets[R][k] = carry(R, k) - carry(R, 0);
    }
    return offsets;
}();

// The mask that clears the multiple of bit k in its byte.
inline constexpr std::array<std::array<std::uint8_t, 8>, 8> kClearMask = [] {
    std::array<std::array<std::uint8_t, 8>, 8> masks{};
    for (unsigned R = 0; R < 8; ++R) {
        for (unsigned k = 0; k < 8; ++k) {
            masks[R][k] = static_cast<std::uint8_t>(~(1u << bitOfResidue(kResidues[R] * kResidues[k] % kWheel)));
        }
    }
    return masks;
}();

// For t = 0 .. 29: the smallest residue w >= t of the wheel, as its bit.
inline constexpr std::array<std::uint8_t, 30> kNextWheelBit = [] {
    std::array<std::uint8_t, 30> bits{};
    for (std::uint32_t t = 0; t < kWheel; ++t) {
        unsigned b = 0;
        while (kResidues[b] < t) ++b;
        bits[t] = static_cast<std::uint8_t>(b);
    }
    return bits;
}();

// One step of the crossing loop below: leaves when the multiple lies beyond the segment.
#define KARVELO_CROSS_STEP(k)     \
    if (i >= count) {             \
        wheel = k;                \
        goto next_prime;          \
    }                             \
    bytes[i] &= kClearMask[R][k]; \
    i += q * kStepOfQ[k] + kStepConstant[R][k];

// Crosses off the multiples in bytes [0, count) of the primes of class R (r = kResidues[R]).
// Each prime enters the unrolled turn of the wheel at the bit where it stopped, checking every
// step; whole turns that fit the segment go eight multiples at a time without checks.
template <unsigned R, class Crossing>
void crossClass(std::uint8_t* bytes, std::uint32_t count, Crossing* first, Crossing* last)
{
    constexpr std::uint32_t r = kResidues[R];
    for (Crossing* c = first; c != last; ++c) {
        const std::uint32_t q = c->quotient;
        std::uint32_t i = c->index;
        unsigned wheel = c->wheel;
        switch (wheel) {
            for (;;) {
                case 0: KARVELO_CROSS_STEP(0) [[fallthrough]];
                case 1: KARVELO_CROSS_STEP(1) [[fallthrough]];
                case 2: KARVELO_CROSS_STEP(2) [[fallthrough]];
                case 3: KARVELO_CROSS_STEP(3) [[fallthrough]];
                case 4: KARVELO_CROSS_STEP(4) [[fallthrough]];
                case 5: KARVELO_CROSS_STEP(5) [[fallthrough]];
                case 6: KARVELO_CROSS_STEP(6) [[fallthrough]];
                case 7:
                    KARVELO_CROSS_STEP(7)
                    {
                        // i is at bit 0 of a turn: whole turns while its last multiple fits, with
                        // a pointer and 64-bit offsets, so that each crossing is one instruction.
                        const std::size_t p = kWheel * std::size_t{q} + r;
                        const std::size_t o1 = 6 * std::size_t{q} + kTurnConstant[R][1];
                        const std::size_t o2 = 10 * std::size_t{q} + kTurnConstant[R][2];
                        const std::size_t o3 = 12 * std::size_t{q} + kTurnConstant[R][3];
                        const std::size_t o4 = 16 * std::size_t{q} + kTurnConstant[R][4];
                        const std::size_t o5 = 18 * std::size_t{q} + kTurnConstant[R][5];
                        const std::size_t o6 = 22 * std::size_t{q} + kTurnConstant[R][6];
                        const std::size_t o7 = 28 * std::size_t{q} + kTurnConstant[R][7];
                        if (i + o7 < count) {
                            std::uint8_t* at = bytes + i;
                            const std::uint8_t* const stop = bytes + count - o7;  // at < stop: all fit
                            do {
                                at[0] &= kClearMask[R][0];
                                at[o1] &= kClearMask[R][1];
                                at[o2] &= kClearMask[R][2];
                                at[o3] &= kClearMask[R][3];
                                at[o4] &= kClearMask[R][4];
                                at[o5] &= kClearMask[R][5];
                                at[o6] &= kClearMask[R][6];
                                at[o7] &= kClearMask[R][7];
                                at += p;
                            } while (at < stop);
                            i = static_cast<std::uint32_t>(at - bytes);
                        }
                    }
            }
        }
    next_prime:
        c->index = i - count;
        c->wheel = wheel;
    }
}

#undef KARVELO_CROSS_STEP

}  // namespace

WheelSieve::WheelSieve(std::uint64_t lastNumber) : words_(kSegmentBytes / 8)
{
    for (const std::uint32_t p : detail::smallPrimes()) {
        if (std::uint64_t{p} * p > lastNumber) break;
        if (p <= kLastPresievedPrime) continue;
        Classes& classes = p < kSmallPrimeLimit ? small_ : large_;
        classes[bitOfResidue(p % kWheel)].push_back({0, p / kWheel, 0});
    }
}

void WheelSieve::seek(std::uint64_t first)
{
    position_ = first;
    for (unsigned R = 0; R < 8; ++R) {
        for (Crossing& c : small_[R]) seekPrime(c, R, first);
        for (Crossing& c : large_[R]) seekPrime(c, R, first);
    }
}

void WheelSieve::seekPrime(Crossing& c, unsigned R, std::uint64_t first)
{
    const std::uint64_t p = kWheel * c.quotient + kResidues[R];
    // The first multiple to cross is p * p or above `first`, smaller ones having a smaller prime
    // factor; its cofactor m lies on the wheel.
    std::uint64_t m = std::max(p, (first + p - 1) / p);
    const unsigned bit = kNextWheelBit[m % kWheel];
    m = m - m % kWheel + kResidues[bit];
    c.index = static_cast<std::uint32_t>(p * m / kWheel - first / kWheel);  // < 2^27
    c.wheel = bit;
}

std::span<std::uint64_t> WheelSieve::next(std::size_t bytes)
{
    auto* const data = reinterpret_cast<std::uint8_t*>(words_.data());
    presieve(data, bytes, position_ / kWheel);
    for (std::size_t block = 0; block < bytes; block += kBlockBytes) {
        crossOff(small_, data + block, static_cast<std::uint32_t>(std::min(kBlockBytes, bytes - block)));
    }
    crossOff(large_, data, static_cast<std::uint32_t>(bytes));
    if (position_ <= kLastPresievedPrime) {
        // The patterns crossed the pre-sieved primes themselves, and 1 is no prime.
        for (const std::uint32_t p : detail::smallPrimes()) {
            if (p > kLastPresievedPrime) break;
            const unsigned bit = bitOfResidue(p % kWheel);
            const std::uint64_t byte = (p - position_) / kWheel;
            if (bit < 8 && p >= position_ && byte < bytes)
                data[byte] = static_cast<std::uint8_t>(data[byte] | (1u << bit));
        }
        if (position_ == 0) data[0] &= static_cast<std::uint8_t>(~1u);
    }
    position_ += kWheel * bytes;
    return {words_.data(), bytes / 8};
}

void WheelSieve::crossOff(Classes& classes, std::uint8_t* bytes, std::uint32_t count)
{
    crossClass<0>(bytes, count, classes[0].data(), classes[0].data() + classes[0].size());
    crossClass<1>(bytes, count, classes[1].data(), classes[1].data() + classes[1].size());
    crossClass<2>(bytes, count, classes[2].data(), classes[2].data() + classes[2].size());
    crossClass<3>(bytes, count, classes[3].data(), classes[3].data() + classes[3].size());
    crossClass<4>(bytes, count, classes[4].data(), classes[4].data() + classes[4].size());
    crossClass<5>(bytes, count, classes[5].data(), classes[5].data() + classes[5].size());
    crossClass<6>(bytes, count, classes[6].data(), classes[6].data() + classes[6].size());
    crossClass<7>(bytes, count, classes[7].data(), classes[7].data() + classes[7].size());
}

void clearBelow(std::span<std::uint64_t> words, std::uint64_t first, std::uint64_t number)
{
    auto* const bytes = reinterpret_cast<std::uint8_t*>(words.data());
    const std::uint64_t offset = number - first;
    const std::size_t byte = static_cast<std::size_t>(offset / kWheel);
    std::memset(bytes, 0, std::min(byte, words.size_bytes()));
    if (byte < words.size_bytes()) bytes[byte] &= static_cast<std::uint8_t>(~kBitsBelow[offset % kWheel]);
}

void clearFrom(std::span<std::uint64_t> words, std::uint64_t first, std::uint64_t number)
{
    auto* const bytes = reinterpret_cast<std::uint8_t*>(words.data());
    const std::uint64_t offset = number - first;
    const std::uint64_t byte = offset / kWheel;
    if (byte >= words.size_bytes()) return;
    bytes[byte] &= kBitsBelow[offset % kWheel];
    std::memset(bytes + byte + 1, 0, words.size_bytes() - byte - 1);
}

}  // namespace karvelo::primes::engine::sieve
