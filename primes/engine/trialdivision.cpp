#include "trialdivision.hpp"

#include <array>

#include "cpufeatures.hpp"
#include "divisibility.hpp"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define KARVELO_AVX2 1
#define KARVELO_TARGET_AVX2 __attribute__((target("avx2")))
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#define KARVELO_AVX2 1
#define KARVELO_TARGET_AVX2  // MSVC takes AVX2 intrinsics in any function
#endif

namespace karvelo::primes::engine::detail {

namespace {

// oddDivisors() in columns, so that the inverses or the limits of a block load into a register.
struct Columns {
    std::array<std::uint32_t, kSmallPrimeCount - 1> prime;
    std::array<std::uint32_t, kSmallPrimeCount - 1> inverse;
    std::array<std::uint32_t, kSmallPrimeCount - 1> limit;
};

const Columns& columns()
{
    static const Columns made = [] {
        Columns c{};
        const OddDivisors& divisors = oddDivisors();
        for (std::size_t k = 0; k < divisors.size(); ++k) {
            c.prime[k] = divisors[k].prime;
            c.inverse[k] = divisors[k].inverse;
            c.limit[k] = divisors[k].limit;
        }
        return c;
    }();
    return made;
}

// Scans at least this long go by the long blocks.
constexpr std::size_t kLongScan = 128;

using SkipBlocks = std::size_t (*)(const Columns& c, std::uint32_t m, std::size_t k, std::size_t end);

// Moves k on by blocks of 8 while no prime of the block divides m and the block's last prime is
// not above the root. Without a branch per prime the processor runs a block's multiplications
// side by side: a prime does not divide m when its limit less m * inverse (mod 2^32) is negative,
// which the sign of a 64-bit difference says without a comparison the compiler could turn into
// a branch.
std::size_t skipBlocksOf8(const Columns& c, std::uint32_t m, std::size_t k, std::size_t end)
{
    for (; k + 8 <= end && !aboveRoot(c.prime[k + 7], m); k += 8) {
        std::uint64_t noneDivides = 1;
        for (std::size_t j = k; j < k + 8; ++j) {
            noneDivides &= (std::uint64_t{c.limit[j]} - std::uint64_t{m * c.inverse[j]}) >> 63;
        }
        if (noneDivides == 0) break;
    }
    return k;
}

#if defined(KARVELO_AVX2)
// The same by blocks of 32, eight primes to a register: q = m * inverse (mod 2^32) is at most
// the limit exactly when the prime divides m (divisibility.hpp), unsigned: min(q, limit) == q.
// Few enough vector values that all stay in registers: GCC for Windows does not align the stack
// to 32 bytes, so a 256-bit value spilled there could fault.
KARVELO_TARGET_AVX2 std::size_t skipBlocksOf32(const Columns& c, std::uint32_t m, std::size_t k, std::size_t end)
{
    const __m256i number = _mm256_set1_epi32(static_cast<int>(m));
    for (; k + 32 <= end && !aboveRoot(c.prime[k + 31], m); k += 32) {
        __m256i hits = _mm256_setzero_si256();
        for (std::size_t j = k; j < k + 32; j += 8) {
            const __m256i inverse = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.inverse.data() + j));
            const __m256i limit = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.limit.data() + j));
            const __m256i quotient = _mm256_mullo_epi32(number, inverse);
            hits = _mm256_or_si256(hits, _mm256_cmpeq_epi32(_mm256_min_epu32(quotient, limit), quotient));
        }
        if (!_mm256_testz_si256(hits, hits)) break;
    }
    return skipBlocksOf8(c, m, k, end);  // the last few blocks of 8, and the block of the divisor
}
#endif

// The way of scanning long ranges of primes, and when a primality test is worth it with it.
struct Scanner {
    SkipBlocks skipLong;
    std::size_t worthATest;
};

Scanner chosenScanner()
{
#if defined(KARVELO_AVX2)
    if (cpu::hasAvx2()) return {skipBlocksOf32, 4096};
#endif
    return {skipBlocksOf8, 1024};
}

const Scanner& scanner()
{
    static const Scanner chosen = chosenScanner();
    return chosen;
}

// The first index of [k, end) whose prime divides m or exceeds its root, the blocks skipped by
// skipLong for a long scan.
std::size_t scan(SkipBlocks skipLong, std::uint32_t m, std::size_t k, std::size_t end)
{
    const Columns& c = columns();
    // Most numbers lose their factors among the first primes, where a long block is mostly
    // wasted: those go by blocks of 8.
    k = end - k >= kLongScan ? skipLong(c, m, k, end) : skipBlocksOf8(c, m, k, end);
    for (; k < end; ++k) {
        if (aboveRoot(c.prime[k], m) || m * c.inverse[k] <= c.limit[k]) break;
    }
    return k;
}

}  // namespace

std::size_t firstDivisorOrRoot(std::uint32_t m, std::size_t k, std::size_t end)
{
    return scan(scanner().skipLong, m, k, end);
}

std::size_t firstDivisorOrRootBy8(std::uint32_t m, std::size_t k, std::size_t end)
{
    return scan(skipBlocksOf8, m, k, end);
}

std::size_t divisionsWorthATest()
{
    return scanner().worthATest;
}

}  // namespace karvelo::primes::engine::detail
