#include "listbench.hpp"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "external.hpp"
#include "primes/engine/isprime.hpp"
#include "primes/engine/listing.hpp"
#include "report.hpp"

namespace karvelo::bench {

namespace {

struct Range {
    std::int32_t a;
    std::int32_t b;
    std::int32_t primes;  // known count, checked
    std::uint64_t bytes;  // known text size, checked
    int runs;
    double target = 0;  // of the ratio to primesieve's print, if any
};

std::string formatTarget(double target)
{
    char text[16];
    std::snprintf(text, sizeof text, "%g", target);
    return text;
}

// The listing command's own way: 是否质数 on every number, each prime appended to the text
// (appended in place, not rebuilt per prime). Nothing when it has not finished by the deadline.
struct PlainList {
    std::string text;
    std::int32_t count = 0;
};

std::optional<PlainList> plainLoop(std::int32_t a, std::int32_t b, double limitSeconds)
{
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limitSeconds));
    PlainList list;
    for (std::int64_t wide = a < 2 ? 2 : a; wide <= b; ++wide) {
        const auto i = static_cast<std::int32_t>(wide);
        if ((i & 0xFFF) == 0 && std::chrono::steady_clock::now() > deadline) return std::nullopt;
        if (primes::engine::是否质数(i)) {
            char digits[12];
            const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
            list.text.append(digits, end);
            list.text += ' ';
            ++list.count;
        }
    }
    return list;
}

std::string rangeName(const Range& r)
{
    char name[40];
    std::snprintf(name, sizeof name, "[%d, %d]", r.a, r.b);
    return name;
}

// Prints the figures of one range; false when the plain loop ran and did not finish in time.
bool benchRange(const Range& r, const ListBenchOptions& options, bool tryPlainLoop)
{
    heading("List text of " + rangeName(r) + ": " + std::to_string(r.primes) + " primes, " +
            formatBytes(static_cast<double>(r.bytes)) + "; medians of " + std::to_string(r.runs) + " runs");
    // Each run lists the range into fresh pages, then again into the pages of that list, as the
    // listing page does when the range is listed twice.
    primes::engine::PrimeList kept;
    std::vector<double> fresh, again;
    bool right = true;
    for (int run = 0; run < r.runs; ++run) {
        kept = primes::engine::PrimeList{};  // the previous list is freed before the clock starts
        fresh.push_back(secondsOf([&] { kept = primes::engine::listPrimes(r.a, r.b); }));
        right = right && kept.count == r.primes && kept.text().size() == r.bytes;
        again.push_back(secondsOf([&] { kept = primes::engine::listPrimes(r.a, r.b, {}, std::move(kept.bytes)); }));
        right = right && kept.count == r.primes && kept.text().size() == r.bytes;
    }
    const double ours = medianOf(fresh);
    const double ourAgain = medianOf(again);
    line("engine (sieve + text, all cores)  " + formatSeconds(ours) + " into fresh pages; " + formatSeconds(ourAgain) +
         " again, into the pages of the list before" +
         (right ? "" : "   WRONG count or size: " + std::to_string(kept.count)));

    if (onPath("primesieve")) {
        std::vector<double> printing;
        for (int run = 0; run < r.runs; ++run) {
            printing.push_back(secondsOf([&] {
                runProgram({"primesieve", std::to_string(r.a), std::to_string(r.b), "--print"}, "/dev/null",
                           "/dev/null");
            }));
        }
        const double sieve = medianOf(printing);
        line("primesieve --print > /dev/null  " + formatSeconds(sieve) + "   engine/primesieve " +
             formatRatio(ours, sieve) + (r.target > 0 ? " (target <= " + formatTarget(r.target) + ")" : "") +
             "; again " + formatRatio(ourAgain, sieve));
    } else {
        line("primesieve: not installed (Debian package primesieve), no comparison");
    }

    if (!options.plainLoop) {
        line("plain loop of 是否质数: left out (--quick)");
        return true;
    }
    if (!tryPlainLoop) {
        line("plain loop of 是否质数: skipped, it holds a range on which the loop did not finish");
        return true;
    }
    std::optional<PlainList> plain;
    const double loop = secondsOf([&] { plain = plainLoop(r.a, r.b, options.plainLoopSeconds); });
    if (!plain) {
        line("plain loop of 是否质数: not finished after " + formatSeconds(loop) + ", stopped (no estimate)");
        return false;
    }
    const bool same = plain->text == kept.text() && plain->count == kept.count;
    line("plain loop of 是否质数 (1 thread) " + formatSeconds(loop) + "   engine/loop " + formatRatio(ours, loop) +
         (same ? "   same text" : "   TEXTS DIFFER"));
    return true;
}

}  // namespace

void benchLists(const ListBenchOptions& options)
{
    const Range ranges[] = {
        {0, 1000000, 78498, 538468, 7},
        {0, 100000000, 5761455, 51099000, 5},
        {999000000, 999999999, 47957, 47957 * 10, 7},
        {0, 999999999, 50847534, 501959790, 5, 0.2},
    };
    // The ranges from 0 hold one another: once the loop gives up on one, it would on the next.
    bool loopFinishedFromZero = true;
    for (const Range& r : ranges) {
        const bool finished = benchRange(r, options, r.a != 0 || loopFinishedFromZero);
        if (r.a == 0) loopFinishedFromZero = loopFinishedFromZero && finished;
    }
}

}  // namespace karvelo::bench
