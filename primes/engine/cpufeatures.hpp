#pragma once
// What the processor can do beyond the x86-64 baseline that Windows 10 requires, asked once at
// run time: the engine is built for the baseline and picks faster code where it may.

namespace karvelo::primes::engine::cpu {

// The POPCNT instruction.
bool hasPopcnt();

// AVX2, and an operating system that saves the 256-bit registers.
bool hasAvx2();

}  // namespace karvelo::primes::engine::cpu
