#pragma once
// The properties of the check character, the factorization line and the prime listing.

#include <cstdint>

#include "fuzz/properties/fuzzinput.hpp"
#include "fuzz/properties/outcome.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::fuzz {

// checkCharacter gives the ISO 7064 MOD 11-2 character of the first 17 units when they are all
// digits (ASCII or full-width), computed here with the weights written out, and an rt::Error
// when one of them is missing or is not a digit.
Finding checkCheckCharacter(rt::TextView number);

// For n >= 2 the factors are ascending primes by 是否质数 and by plain trial division, and
// multiply back to n; the line is "n是质数" for a prime and "n=f×f×…" otherwise, and reads
// back to n and its factors. 0 and 1 give "0无效" and "1无效"; a negative n InvalidArgument.
Finding checkFactorization(std::int32_t n);

// The list text of [a, b] holds exactly the numbers of [max(a, 2), b] that 是否质数 calls
// prime, ascending, each followed by one blank, with their count and size; a text limit of
// exactly its size still lists it, one byte less is a std::bad_alloc.
Finding checkListing(std::int32_t a, std::int32_t b, unsigned workers);

// The list text of a long range [a, b] holds exactly the primes of a plain sieve of the range
// (sieving by the numbers up to its square root that 是否质数 calls prime), with their count;
// its first and last numbers agree with 是否质数 itself; and the lists of [a, cut] and
// [cut + 1, b] put together are the list of [a, b].
Finding checkWideListing(std::int32_t a, std::int32_t b, std::int32_t cut, unsigned workers);

// The fuzz inputs: a text; 4 bytes of n; the start a, the span s (0 .. 299), the direction
// (the range [a, a + s], or [a, a - s] when the byte is odd, empty unless s is 0) and the
// workers (0 .. 3) of a range; for a wide range the start a, the span (up to 2^24 - 1, shifted
// right by 0 .. 23 bits, so that short spans come as often as long ones), the cut's place in the
// range and the workers (0 .. 3).
Finding checkCheckCharacterInput(Bytes bytes);
Finding checkFactorizationInput(Bytes bytes);
Finding checkListingInput(Bytes bytes);
Finding checkWideListingInput(Bytes bytes);

}  // namespace karvelo::fuzz
