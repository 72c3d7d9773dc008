#include "factorbench.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "external.hpp"
#include "primes/engine/factorization.hpp"
#include "primes/engine/isprime.hpp"
#include "report.hpp"
#include "runtime/utf8.hpp"

namespace karvelo::bench {

namespace {

void writeNumbers(const std::string& path, const std::vector<std::int32_t>& numbers)
{
    std::ofstream out(path);
    for (const std::int32_t n : numbers) out << n << '\n';
}

// The fastest of `passes` passes over all numbers (no clock read inside a pass), and per
// number the fastest of `passes` timings of its own.
struct Timings {
    double bestPass = 0;
    std::vector<double> perNumber;
};

Timings timeLines(const std::vector<std::int32_t>& numbers, int passes)
{
    Timings timings;
    std::size_t characters = 0;  // keeps the lines from being optimised away
    timings.bestPass = bestOf(passes, [&] {
        for (const std::int32_t n : numbers) characters += primes::engine::factorizationLine(n).size();
    });
    timings.perNumber.assign(numbers.size(), 1e9);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const double seconds =
                secondsOf([&] { characters += primes::engine::factorizationLine(numbers[k]).size(); });
            timings.perNumber[k] = std::min(timings.perNumber[k], seconds);
        }
    }
    if (characters == 0) line("(no lines?)");
    return timings;
}

// How many of GNU factor's lines ("n: p1 p2 ...") name the same factors as the engine.
std::size_t agreeingLines(const std::string& factorOutput)
{
    std::ifstream in(factorOutput);
    std::size_t agreeing = 0;
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        std::int64_t n = 0;
        char colon = 0;
        fields >> n >> colon;
        std::vector<std::int32_t> theirs;
        for (std::int64_t p = 0; fields >> p;) theirs.push_back(static_cast<std::int32_t>(p));
        agreeing += primes::engine::primeFactors(static_cast<std::int32_t>(n)) == theirs ? 1 : 0;
    }
    return agreeing;
}

// The slowest numbers, timed again one by one: a figure of the number's own cost rather than
// of whatever else the machine did during its first timings. Both are printed; the second is
// returned.
double reportSlowest(const std::vector<std::int32_t>& numbers, std::vector<double> perNumber)
{
    const auto over = [](const std::vector<double>& t) {
        return std::count_if(t.begin(), t.end(), [](double s) { return s >= 10e-6; });
    };
    const auto slowest = std::max_element(perNumber.begin(), perNumber.end());
    line("slowest number, fastest of its 3 timings: " + formatSeconds(*slowest) + " for " +
         rt::utf8Of(primes::engine::factorizationLine(numbers[slowest - perNumber.begin()])) +
         "; numbers at 10 us or more: " + std::to_string(over(perNumber)));

    std::vector<std::size_t> order(numbers.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    const std::size_t again = std::min<std::size_t>(200, order.size());
    std::partial_sort(order.begin(), order.begin() + again, order.end(),
                      [&](std::size_t x, std::size_t y) { return perNumber[x] > perNumber[y]; });
    std::size_t characters = 0;
    for (std::size_t k = 0; k < again; ++k) {
        const std::int32_t n = numbers[order[k]];
        for (int run = 0; run < 30; ++run) {
            perNumber[order[k]] = std::min(
                perNumber[order[k]], secondsOf([&] { characters += primes::engine::factorizationLine(n).size(); }));
        }
    }
    const auto retimed = std::max_element(perNumber.begin(), perNumber.end());
    line("the 200 slowest timed 30 times more each: slowest " + formatSeconds(*retimed) + " for " +
         rt::utf8Of(primes::engine::factorizationLine(numbers[retimed - perNumber.begin()])) +
         "; numbers at 10 us or more: " + std::to_string(over(perNumber)) + (characters == 0 ? " (no lines?)" : ""));
    return *retimed;
}

// One of the costliest 9-digit numbers by construction: the square of the largest prime below
// the square root of 10^9, which has no smaller factor, so that its factors are found only by
// trying every prime up to its root. Its line and the fastest of 200 timings.
double reportHardestByConstruction()
{
    std::int32_t p = 31622;  // 31622^2 < 10^9 <= 31623^2
    while (!primes::engine::是否质数(p)) --p;
    const std::int32_t n = p * p;
    std::size_t characters = 0;
    const double seconds = bestOf(200, [&] { characters += primes::engine::factorizationLine(n).size(); });
    line("the square of the largest prime below the root of 10^9: " + formatSeconds(seconds) + " for " +
         rt::utf8Of(primes::engine::factorizationLine(n)) + (characters == 0 ? " (no lines?)" : ""));
    return seconds;
}

void benchWorkedExamples()
{
    const std::vector<std::int32_t> examples = {
        100, 101, 0, 1, 2, 4, 1001, 65536, 999999999, 999999937, 123456789, 20000038, 19999982, 200320126, 12};
    heading("Factorization of the " + std::to_string(examples.size()) +
            " worked examples (12.5 taken as 12); per number the fastest of 200 runs");
    const Timings timings = timeLines(examples, 200);
    for (std::size_t k = 0; k < examples.size(); ++k) {
        line(rt::utf8Of(primes::engine::factorizationLine(examples[k])) + "   " + formatSeconds(timings.perNumber[k]));
    }
    const TempFile input("prime_bench_");
    writeNumbers(input.path(), examples);
    const double factor = bestOf(5, [&] { runProgram({"factor"}, input.path(), "/dev/null"); });
    line("engine, all " + std::to_string(examples.size()) + " (fastest pass): " + formatSeconds(timings.bestPass) +
         "   GNU factor (one process, best of 5): " + formatSeconds(factor) + "   engine/factor " +
         formatRatio(timings.bestPass, factor) + " (factor's time is mostly its start-up)");
}

void benchRandomNumbers()
{
    constexpr std::size_t kCount = 100000;
    std::mt19937 random(20240613);
    std::uniform_int_distribution<std::int32_t> nineDigits(100000000, 999999999);
    std::vector<std::int32_t> numbers(kCount);
    for (std::int32_t& n : numbers) n = nineDigits(random);
    constexpr int kRuns = 7;
    heading("Factorization of 100,000 random 9-digit numbers (seed 20240613); " + std::to_string(kRuns) +
            " runs, each the best of 3 passes against the best of 3 runs of GNU factor");

    const TempFile input("prime_bench_");
    const TempFile output("prime_bench_");
    writeNumbers(input.path(), numbers);
    std::vector<double> ratios;
    std::vector<double> engineTimes;
    std::vector<double> factorTimes;
    std::string perRun;
    Timings timings;
    for (int run = 0; run < kRuns; ++run) {
        const double factor = bestOf(3, [&] { runProgram({"factor"}, input.path(), "/dev/null"); });
        timings = timeLines(numbers, 3);
        engineTimes.push_back(timings.bestPass);
        factorTimes.push_back(factor);
        ratios.push_back(timings.bestPass / factor);
        perRun += (run == 0 ? "" : ", ") + formatRatio(timings.bestPass, factor);
    }
    const double worst = *std::max_element(ratios.begin(), ratios.end());
    line("engine " + formatSeconds(medianOf(engineTimes)) + "   GNU factor < file > /dev/null " +
         formatSeconds(medianOf(factorTimes)) + " (medians)");
    line("engine/factor per run: " + perRun);
    line("engine/factor median " + formatRatio(medianOf(ratios), 1) + " (target <= 0.35), worst run " +
         formatRatio(worst, 1) + " (target <= 0.5)");

    // Where the time goes: the factorization (trial division by blocks of primes, and a
    // Miller-Rabin test where one is worth it), which also decides whether the number is prime;
    // 是否质数 alone beside it.
    std::size_t found = 0;
    const double tests = bestOf(3, [&] {
        found = 0;
        for (const std::int32_t n : numbers) found += primes::engine::是否质数(n) ? 1 : 0;
    });
    std::size_t factors = 0;
    const double loop = bestOf(3, [&] {
        for (const std::int32_t n : numbers) factors += primes::engine::primeFactors(n).size();
    });
    line("是否质数 on each number " + formatSeconds(tests) + " (" + std::to_string(found) +
         " primes), primeFactors alone " + formatSeconds(loop) + " (" + formatRatio(loop, medianOf(factorTimes)) +
         " factor's time)");

    const double slowestDrawn = reportSlowest(numbers, timings.perNumber);
    const double slowest = std::max(slowestDrawn, reportHardestByConstruction());

    runProgram({"factor"}, input.path(), output.path());
    line("GNU factor names the same factors for " + std::to_string(agreeingLines(output.path())) + " of " +
         std::to_string(kCount) + " numbers");
    line("slowest 9-digit number (of those and the square above): " + formatSeconds(slowest) + " (target < 10 us)");
}

}  // namespace

void benchFactorization()
{
    benchWorkedExamples();
    benchRandomNumbers();
}

}  // namespace karvelo::bench
