#include "memorybench.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "external.hpp"
#include "primes/engine/listing.hpp"
#include "report.hpp"

namespace karvelo::bench {

namespace {

constexpr long kPrimes = 50847534;
constexpr long kBytes = 501959790;

// This process's peak resident memory in KiB, from the kernel's count for its memory since it
// started executing this program (VmHWM); 0 when unknown.
long ownPeakKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    }
    return 0;
}

}  // namespace

int listOnly(int a, int b, long expectedCount, long expectedBytes)
{
    const primes::engine::PrimeList list = primes::engine::listPrimes(a, b);
    std::printf("%ld\n", ownPeakKiB());
    return list.count == expectedCount && static_cast<long>(list.size) == expectedBytes ? 0 : 1;
}

void benchPeakMemory()
{
    heading("Peak memory of listing [0, 999999999] in a process of its own");
    // The child reports its own peak on its output.
    char path[] = "/tmp/karvelo-peak-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) throw std::runtime_error("cannot make a temporary file");
    close(file);
    const ExternalRun run =
        runProgram({"/proc/self/exe", "--list-only", "0", "999999999", std::to_string(kPrimes), std::to_string(kBytes)},
                   "/dev/null", path);
    long peakKiB = 0;
    std::ifstream(path) >> peakKiB;
    std::remove(path);
    const double peak = static_cast<double>(peakKiB) * 1024;
    line("peak resident " + formatBytes(peak) + " for a text of " + formatBytes(kBytes) + ": " +
         formatRatio(peak, kBytes) + " the text" + (run.exitStatus == 0 ? "" : "   (WRONG list in the child)"));
    line("(process wall time, start-up and exit included: " + formatSeconds(run.seconds) + ")");
}

}  // namespace karvelo::bench
