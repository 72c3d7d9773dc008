#include "memorybench.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
    return list.count == expectedCount && static_cast<long>(list.text().size()) == expectedBytes ? 0 : 1;
}

int listAgain(int a, int b, int a2, int b2)
{
    primes::engine::PrimeList list = primes::engine::listPrimes(a, b);
    const std::size_t first = list.text().size();
    list = primes::engine::listPrimes(a2, b2, {}, std::move(list.bytes));
    std::printf("%ld %zu\n", ownPeakKiB(), std::max(first, list.text().size()));
    return 0;
}

namespace {

// Runs this program with `arguments` in a process of its own, which reports its peak (KiB) and
// the larger text's size on its output.
ExternalRun runChild(const std::vector<std::string>& arguments, long& peakKiB, long& textBytes)
{
    char path[] = "/tmp/karvelo-peak-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) throw std::runtime_error("cannot make a temporary file");
    close(file);
    std::vector<std::string> command{"/proc/self/exe"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ExternalRun run = runProgram(command, "/dev/null", path);
    std::ifstream(path) >> peakKiB >> textBytes;
    std::remove(path);
    return run;
}

}  // namespace

void benchPeakMemory()
{
    heading("Peak memory of listing [0, 999999999] in a process of its own");
    long peakKiB = 0, textBytes = kBytes;
    const ExternalRun run = runChild({"--list-only", "0", "999999999", std::to_string(kPrimes), std::to_string(kBytes)},
                                     peakKiB, textBytes);
    const double peak = static_cast<double>(peakKiB) * 1024;
    line("peak resident " + formatBytes(peak) + " for a text of " + formatBytes(kBytes) + ": " +
         formatRatio(peak, kBytes) + " the text" + (run.exitStatus == 0 ? "" : "   (WRONG list in the child)"));
    line("(process wall time, start-up and exit included: " + formatSeconds(run.seconds) + ")");

    // A second listing writes into the first list's pages: it never holds both lists.
    const struct {
        const char* what;
        std::vector<std::string> ranges;
    } twice[] = {
        {"the same range again", {"0", "999999999", "0", "999999999"}},
        {"[0, 499999999], then [0, 999999999]", {"0", "499999999", "0", "999999999"}},
        {"[0, 999999999], then [0, 499999999]", {"0", "999999999", "0", "499999999"}},
    };
    for (const auto& t : twice) {
        std::vector<std::string> arguments{"--list-again"};
        arguments.insert(arguments.end(), t.ranges.begin(), t.ranges.end());
        runChild(arguments, peakKiB, textBytes);
        const double twicePeak = static_cast<double>(peakKiB) * 1024;
        line(std::string("listing twice, ") + t.what + ": peak resident " + formatBytes(twicePeak) + ", " +
             formatRatio(twicePeak, static_cast<double>(textBytes)) + " the larger text (target <= 1.02)");
    }
}

}  // namespace karvelo::bench
