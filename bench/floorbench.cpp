/*
 * Times the listing of the primes in [0, 999999999] against the least work it could take, the
 * sieving plus the writing of that many bytes. benchFloor gathers one sample of each figure per
 * round in Medians, and printFloor turns the samples into medians and ratios once the rounds are
 * over. The floor is a sum of two medians measured apart, not one timed run. For the whole-process
 * figures the running executable is started again with flags that main hands to listOnly and
 * fillOnly. fillOnly shares fill with the in-process measurement, so both write the bytes the same
 * way.
 */
#include "floorbench.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "external.hpp"
#include "primes/engine/listing.hpp"
#include "report.hpp"
#include "runtime/pagebuffer.hpp"

namespace karvelo::bench {

namespace {

constexpr long kPrimes = 50847534;
// Each prime takes its digits and one space: the 45086079 primes of nine digits alone give
// 450860790 bytes.
constexpr long kBytes = 501959790;

unsigned cores()
{
    // hardware_concurrency may return 0 when the count is unknown; at least 1 keeps the division
    // in fill defined.
    return std::max(1u, std::thread::hardware_concurrency());
}

// The list's bytes written into `buffer` (a list text's kind of buffer), each core writing an
// equal part.
void fill(rt::PageBuffer& buffer)
{
    char* const bytes = buffer.data();
    const std::size_t size = buffer.size();
    const unsigned parts = cores();
    const std::size_t part = size / parts;
    // The jthreads join when this vector is destroyed, so fill returns only after every part is
    // written.
    std::vector<std::jthread> helpers;
    for (unsigned k = 1; k < parts; ++k) {
        // The last part also takes the remainder of the division. With 8 cores and 501959790
        // bytes, part is 62744973 and the last length is 62744979.
        const std::size_t length = k + 1 == parts ? size - k * part : part;
        helpers.emplace_back([bytes, k, part, length] { std::memset(bytes + k * part, ' ', length); });
    }
    // The calling thread writes part 0 itself, so only parts - 1 helpers are started; with one
    // core this is the whole buffer.
    std::memset(bytes, ' ', part);
}

// primesieve counting the primes up to 10^9 on every core: the time it reports for its own
// work (its "Seconds:" line, without its process start), and the wall time of its process.
struct SieveRun {
    double own = 0;
    double process = 0;
};

SieveRun runPrimesieve(const TempFile& output)
{
    SieveRun run;
    run.process = runProgram({"primesieve", "1e9", "-c", "-t" + std::to_string(cores()), "--time", "-q"}, "/dev/null",
                             output.path())
                      .seconds;
    std::ifstream in(output.path());
    for (std::string word; in >> word;) {
        if (word == "Seconds:") in >> run.own;
    }
    // own is still 0 when the output held no "Seconds:" or no number after it. Stopping here keeps
    // a zero from lowering the floor.
    if (run.own <= 0) throw std::runtime_error("primesieve printed no time");
    return run;
}

struct Medians {
    std::vector<double> listing, fill, sieveOwn, listingProcess, fillProcess, sieveProcess;
    std::vector<double> listingAgain, fillAgain;  // into the pages of the list before
};

void printFloor(const Medians& m, int rounds)
{
    const double listing = medianOf(m.listing);
    const double fillTime = medianOf(m.fill);
    const double sieve = medianOf(m.sieveOwn);
    heading("The floor of the list text of [0, 999999999] (" + std::to_string(kPrimes) + " primes, " +
            formatBytes(kBytes) + "); medians of " + std::to_string(rounds) + " alternating rounds, " +
            std::to_string(cores()) + " cores");
    // The quotient uses primesieve's own time because the listing here pays for no process start
    // either.
    line("in this process: listing " + formatSeconds(listing) + "; floor " + formatSeconds(sieve + fillTime) +
         " = primesieve 1e9 -c -t" + std::to_string(cores()) + " " + formatSeconds(sieve) +
         " (its own time) + the bytes into fresh memory " + formatSeconds(fillTime) + "; listing/floor " +
         formatRatio(listing, sieve + fillTime) + " (target <= 1.5)");
    // Here both sides include starting and ending their processes, and the floor pays for two of
    // them.
    const double listingProcess = medianOf(m.listingProcess);
    const double fillProcess = medianOf(m.fillProcess);
    const double sieveProcess = medianOf(m.sieveProcess);
    line("as whole processes: listing " + formatSeconds(listingProcess) + "; floor " +
         formatSeconds(sieveProcess + fillProcess) + " = primesieve " + formatSeconds(sieveProcess) +
         " + a process writing the bytes " + formatSeconds(fillProcess) + "; listing/floor " +
         formatRatio(listingProcess, sieveProcess + fillProcess) + " (target <= 1.5)");
    const auto range = [](const std::vector<double>& v) {
        return formatSeconds(*std::min_element(v.begin(), v.end())) + " .. " +
               formatSeconds(*std::max_element(v.begin(), v.end()));
    };
    const double listingAgain = medianOf(m.listingAgain);
    const double fillAgain = medianOf(m.fillAgain);
    // Only the writing gets cheaper on reused memory, so the sieve's median is the same one as
    // above.
    line("listing again, into the pages of the list before: " + formatSeconds(listingAgain) + " (" +
         formatRatio(listingAgain, listing) + " the first); floor " + formatSeconds(sieve + fillAgain) +
         " = primesieve + the bytes into memory already the process's " + formatSeconds(fillAgain) +
         "; listing/floor " + formatRatio(listingAgain, sieve + fillAgain));
    line("(ranges: listing " + range(m.listing) + ", primesieve " + range(m.sieveOwn) + ", bytes " + range(m.fill) +
         "; processes: listing " + range(m.listingProcess) + ", primesieve " + range(m.sieveProcess) + ", bytes " +
         range(m.fillProcess) + ")");
}

}  // namespace

int fillOnly(long bytes)
{
    rt::PageBuffer buffer(static_cast<std::size_t>(bytes));
    fill(buffer);
    // Reading a byte back makes the writes count for something; the exit status is 0 when it is
    // the expected space.
    return buffer.data()[static_cast<std::size_t>(bytes) / 2] == ' ' ? 0 : 1;
}

void benchFloor(int rounds)
{
    if (!onPath("primesieve")) {
        heading("The floor of the list text: primesieve is not installed (Debian package primesieve)");
        return;
    }
    const TempFile sieveOutput("prime_bench_floor_");
    Medians m;
    long sink = 0;  // reads the written memory, so that no write is left out
    for (int round = 0; round < rounds; ++round) {
        {
            primes::engine::PrimeList list;
            const auto check = [&list] {
                if (list.count != kPrimes || static_cast<long>(list.text().size()) != kBytes) {
                    throw std::logic_error("wrong list");
                }
            };
            // The list starts empty in each round, so this sample includes getting fresh memory.
            m.listing.push_back(secondsOf([&] { list = primes::engine::listPrimes(0, 999999999); }));
            check();
            // Moving list.bytes in hands the pages of the first listing to the second, which is
            // what this sample is about.
            m.listingAgain.push_back(
                secondsOf([&] { list = primes::engine::listPrimes(0, 999999999, {}, std::move(list.bytes)); }));
            check();
        }
        {
            rt::PageBuffer buffer;
            // The allocation belongs inside the clock, since the listing it is compared with
            // allocates its memory too.
            m.fill.push_back(secondsOf([&] {
                buffer = rt::PageBuffer(kBytes);
                fill(buffer);
            }));
            m.fillAgain.push_back(secondsOf([&] {
                buffer.resizeForOverwrite(kBytes);
                fill(buffer);
            }));
            sink += buffer.data()[kBytes - 1];
        }
        // Running every contender once per round spreads a slow spell of the machine over all of
        // them instead of one.
        const SieveRun sieve = runPrimesieve(sieveOutput);
        m.sieveOwn.push_back(sieve.own);
        m.sieveProcess.push_back(sieve.process);
        // /proc/self/exe is the running program itself, so the child has the same build. main
        // accepts --list-only only with exactly four values after it.
        m.listingProcess.push_back(runProgram({"/proc/self/exe", "--list-only", "0", "999999999",
                                               std::to_string(kPrimes), std::to_string(kBytes)},
                                              "/dev/null", "/dev/null")
                                       .seconds);
        m.fillProcess.push_back(
            runProgram({"/proc/self/exe", "--fill-only", std::to_string(kBytes)}, "/dev/null", "/dev/null").seconds);
    }
    printFloor(m, rounds);
    // Each round adds the code of a space, 32, so seven rounds give 224.
    if (sink == 0) line("(nothing written?)");
}

}  // namespace karvelo::bench
