#include "millerrabin.hpp"

#include <bit>
#include <cstddef>

#include "montgomery.hpp"

namespace karvelo::primes::engine::detail {

namespace {

// The forms of base^exponent mod n from the forms of the bases, right to left over the bits of
// the exponent: the squares base^(2^i) form one chain of multiplications, and the power takes in
// each square whose bit is set. The product is computed for every bit and kept or not without a
// branch (the bits of the exponent are as good as random, a branch on them mostly mispredicted),
// and it is off the chain of squares, so the two chains overlap. The bases share the exponent,
// so their chains are independent too, and three powers take hardly longer than one.
template <std::size_t N>
std::array<std::uint32_t, N> powersOfForms(const Montgomery& mod, std::array<std::uint32_t, N> squares,
                                           std::uint32_t exponent, std::uint32_t one)
{
    std::array<std::uint32_t, N> powers;
    powers.fill(one);
    for (; exponent != 0; exponent >>= 1) {
        const bool bit = (exponent & 1) != 0;
        for (std::size_t j = 0; j < N; ++j) {
            const std::uint32_t product = mod.multiply(powers[j], squares[j]);
            powers[j] = bit ? product : powers[j];
            squares[j] = mod.multiply(squares[j], squares[j]);
        }
    }
    return powers;
}

// With n - 1 = d * 2^s and x the form of base^d: whether x is 1 or -1, or becomes -1 within
// s - 1 squarings (base^(d * 2^r) for r < s).
bool endsStrongly(const Montgomery& mod, std::uint32_t x, int s, std::uint32_t one)
{
    const std::uint32_t minusOne = mod.modulus() - one;
    if (x == one || x == minusOne) return true;
    for (int r = 1; r < s; ++r) {
        x = mod.multiply(x, x);
        if (x == minusOne) return true;
        if (x == one) return false;  // 1 with a square root other than +-1: n is composite
    }
    return false;
}

// Whether n is a strong probable prime to every one of the bases.
template <std::size_t N>
bool passesAll(std::uint32_t n, const std::array<std::uint32_t, N>& bases)
{
    const Montgomery mod(n);
    const int s = std::countr_zero(n - 1);  // n - 1 >= 2 is even: 1 <= s <= 31
    std::array<std::uint32_t, N> forms{};
    for (std::size_t j = 0; j < N; ++j) forms[j] = mod.toForm(bases[j]);
    const std::uint32_t one = mod.one();
    for (const std::uint32_t x : powersOfForms(mod, forms, (n - 1) >> s, one)) {
        if (!endsStrongly(mod, x, s, one)) return false;
    }
    return true;
}

}  // namespace

bool isStrongProbablePrime(std::uint32_t n, std::uint32_t base)
{
    return passesAll<1>(n, {base});
}

bool isPrimeByMillerRabin(std::uint32_t n)
{
    return passesAll(n, kMillerRabinBases);
}

}  // namespace karvelo::primes::engine::detail
