#include "memorybench.hpp"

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

// What a child run of this program reports on its output: its peak resident memory and, for a
// listing twice, the larger text's size.
struct ChildReport {
    ExternalRun run;
    long peakKiB = 0;
    long textBytes = 0;
};

ChildReport runChild(const std::vector<std::string>& arguments)
{
    const TempFile output("karvelo-peak-");
    std::vector<std::string> command{"/proc/self/exe"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildReport report;
    report.run = runProgram(command, "/dev/null", output.path());
    std::ifstream(output.path()) >> report.peakKiB >> report.textBytes;
    return report;
}

}  // namespace

void benchPeakMemory()
{
    heading("Peak memory of listing [0, 999999999] in a process of its own");
    const ChildReport once =
        runChild({"--list-only", "0", "999999999", std::to_string(kPrimes), std::to_string(kBytes)});
    const double peak = static_cast<double>(once.peakKiB) * 1024;
    line("peak resident " + formatBytes(peak) + " for a text of " + formatBytes(kBytes) + ": " +
         formatRatio(peak, kBytes) + " the text" + (once.run.exitStatus == 0 ? "" : "   (WRONG list in the child)"));
    line("(process wall time, start-up and exit included: " + formatSeconds(once.run.seconds) + ")");

    // A second listing writes into the first list's pages: it never holds both lists.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
    } twice[] = {
        {"the same range again", {"--list-again", "0", "999999999", "0", "999999999"}},
        {"[0, 499999999], then [0, 999999999]", {"--list-again", "0", "499999999", "0", "999999999"}},
        {"[0, 999999999], then [0, 499999999]", {"--list-again", "0", "999999999", "0", "499999999"}},
    };
    for (const auto& t : twice) {
        const ChildReport report = runChild(t.arguments);
        const double twicePeak = static_cast<double>(report.peakKiB) * 1024;
        line(std::string("listing twice, ") + t.what + ": peak resident " + formatBytes(twicePeak) + ", " +
             formatRatio(twicePeak, static_cast<double>(report.textBytes)) + " the larger text (target <= 1.02)");
    }
}

}  // namespace karvelo::bench
