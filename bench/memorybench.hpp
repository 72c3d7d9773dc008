#pragma once
// Peak memory of listing [0, 999999999], measured on a process that does nothing else.

namespace karvelo::bench {

void benchPeakMemory();

// The child's work: lists [a, b] and exits 0 when count and size are the expected ones.
int listOnly(int a, int b, long expectedCount, long expectedBytes);

// The child's work: lists [a, b], then [a2, b2] into the first list's pages, and prints its peak
// (KiB) and the larger text's size.
int listAgain(int a, int b, int a2, int b2);

}  // namespace karvelo::bench
