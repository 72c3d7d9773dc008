#pragma once
// Factorization: the engine against GNU factor on the worked examples and on random 9-digit
// numbers, with the slowest single number.

namespace karvelo::bench {

void benchFactorization();

}  // namespace karvelo::bench
