#pragma once
// Multiplication modulo an odd 32-bit n without a division, after Montgomery: a residue x is
// held as x * 2^32 mod n, and a product of two such forms is reduced by one multiplication by
// the inverse of n modulo 2^32 and one by n. Every product is of two 32-bit values and fits
// in 64 bits.

#include <cstdint>

#include "divisibility.hpp"

namespace karvelo::primes::engine::detail {

class Montgomery {
public:
    // n odd, 3 <= n < 2^32.
    explicit Montgomery(std::uint32_t n) : n_(n), inverse_(inverseModulo2To32(n)) {}

    std::uint32_t modulus() const { return n_; }

    // x * 2^32 mod n, for any 32-bit x, by a division of 64 bits.
    std::uint32_t toForm(std::uint32_t x) const
    {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(x) << 32) % n_);
    }

    // The form of 1, 2^32 mod n; that of -1 is n minus it.
    std::uint32_t one() const { return toForm(1); }

    // The form of a * b mod n from the forms of a and b, each in [0, n); the result is in [0, n).
    std::uint32_t multiply(std::uint32_t a, std::uint32_t b) const
    {
        return reduce(static_cast<std::uint64_t>(a) * b);  // < n^2 <= n * 2^32
    }

    // t * 2^-32 mod n, in [0, n), for t < n * 2^32. With q = t * n^-1 mod 2^32, q * n agrees with
    // t in the low 32 bits, so t - q * n is (high half of t) - (high half of q * n) times 2^32
    // exactly; both halves are below n (t < n * 2^32 and q * n < 2^32 * n), so the difference
    // lies in (-n, n) and one conditional addition of n brings it into [0, n).
    std::uint32_t reduce(std::uint64_t t) const
    {
        const std::uint32_t q = static_cast<std::uint32_t>(t) * inverse_;  // mod 2^32
        const std::uint64_t qn = static_cast<std::uint64_t>(q) * n_;
        const auto high = static_cast<std::uint32_t>(t >> 32);         // [0, n)
        const auto subtracted = static_cast<std::uint32_t>(qn >> 32);  // [0, n)
        return high - subtracted + (high < subtracted ? n_ : 0);       // mod 2^32, so in [0, n)
    }

private:
    std::uint32_t n_;
    std::uint32_t inverse_;
};

}  // namespace karvelo::primes::engine::detail
