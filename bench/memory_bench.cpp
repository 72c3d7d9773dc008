/*
 * Measures the peak memory of a prime listing by starting the running executable again as a child,
 * so that nothing the parent has allocated counts, and prints that peak against the size of the
 * text.
 */
#include "memory_bench.hpp"

#include <string>

#include "external.hpp"
#include "primes/engine/listing.hpp"
#include "report.hpp"

namespace karvelo::bench {

namespace {

// Both go to the child as its expected results; kBytes is also the divisor of the printed ratio.
constexpr long kPrimes = 50847534;
constexpr long kBytes = 501959790;

}  // namespace

int listOnly(int a, int b, long expectedCount, long expectedBytes)
{
    const primes::PrimeList list = primes::listPrimes(a, b);
    return list.count == expectedCount && static_cast<long>(list.size) == expectedBytes ? 0 : 1;
}

void benchPeakMemory()
{
    heading("Peak memory of listing [0, 999999999] in a process of its own");
    const ExternalRun run =
        runProgram({"/proc/self/exe", "--list-only", "0", "999999999", std::to_string(kPrimes), std::to_string(kBytes)},
                   "/dev/null", "/dev/null");
    const double peak = static_cast<double>(run.peakKiB) * 1024;
    line("peak resident " + formatBytes(peak) + " for a text of " + formatBytes(kBytes) + ": " +
         formatRatio(peak, kBytes) + " the text" + (run.exitStatus == 0 ? "" : "   (WRONG list in the child)"));
    line("(process wall time, start-up and exit included: " + formatSeconds(run.seconds) + ")");
}

}  // namespace karvelo::bench
