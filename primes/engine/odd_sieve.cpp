#include "odd_sieve.hpp"

#include "presieve.hpp"
#include "small_primes.hpp"

namespace karvelo::primes::sieve {

SegmentSieve::SegmentSieve(std::uint64_t lastNumber) : words_(kSegmentBits / kWordBits)
{
    for (const std::uint32_t p : smallPrimes()) {
        if (std::uint64_t{p} * p > lastNumber) break;
        if (p >= kFirstCrossedPrime) primes_.push_back(p);
    }
    offset_.resize(primes_.size());
}

void SegmentSieve::seek(std::uint64_t first)
{
    position_ = first;
    for (std::size_t k = 0; k < primes_.size(); ++k) {
        const std::uint64_t p = primes_[k];
        // The first multiple to cross is p * p (smaller ones have a smaller factor), and the
        // bits of odd multiples of p are those of residue (p - 1) / 2 modulo p.
        const std::uint64_t square = bitOf(p * p);
        std::uint64_t start = square;
        if (first > square) start = first + ((p - 1) / 2 + p - first % p) % p;
        offset_[k] = static_cast<std::uint32_t>(start - first);  // < 2^30
    }
}

std::span<std::uint64_t> SegmentSieve::next(std::uint64_t bits)
{
    const std::size_t words = bits / kWordBits;
    fillFromPatterns(words_.data(), words, position_ / kWordBits);
    if (position_ == 0) {
        // The patterns crossed the pre-sieved primes themselves, and 1 is no prime.
        for (const std::uint32_t p : kPresievedPrimes) words_[0] |= std::uint64_t{1} << bitOf(p);
        words_[0] &= ~std::uint64_t{1};
    }
    crossOff(bits);
    position_ += bits;
    return {words_.data(), words};
}

void SegmentSieve::crossOff(std::uint64_t bits)
{
    std::uint64_t* const words = words_.data();
    for (std::size_t k = 0; k < primes_.size(); ++k) {
        const std::uint32_t p = primes_[k];
        std::uint64_t j = offset_[k];
        for (; j < bits; j += p) words[j / kWordBits] &= ~(std::uint64_t{1} << (j % kWordBits));
        offset_[k] = static_cast<std::uint32_t>(j - bits);
    }
}

}  // namespace karvelo::primes::sieve
