#pragma once
// The machine's floor for the list text of [0, 999999999]: primesieve counting its primes on
// every core, plus the list's bytes written into fresh memory allocated the way the listing
// allocates it, on every core. The listing is measured against their sum, both in this process
// and as whole processes, in alternating rounds.

namespace karvelo::bench {

void benchFloor(int rounds);

// The child's work for the floor as a whole process: allocates `bytes` as the listing does,
// writes every byte on all cores and exits 0.
int fillOnly(long bytes);

}  // namespace karvelo::bench
