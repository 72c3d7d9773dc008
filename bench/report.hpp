#pragma once
// Timing and the printed figures of the benchmark.

#include <chrono>
#include <string>
#include <vector>

namespace karvelo::bench {

// Wall seconds of one call of f.
template <class F>
double secondsOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of `runs` calls of f: the figure least disturbed by other work on the machine.
template <class F>
double bestOf(int runs, F&& f)
{
    double best = secondsOf(f);
    for (int run = 1; run < runs; ++run) {
        const double seconds = secondsOf(f);
        if (seconds < best) best = seconds;
    }
    return best;
}

// The median of the values (the mean of the middle two for an even count); 0 for none.
double medianOf(std::vector<double> values);

std::string formatSeconds(double seconds);           // "0.412 s", "35.2 ms", "4.1 us"
std::string formatRatio(double ours, double other);  // "0.29x" (ours / other)
std::string formatBytes(double bytes);               // "501,959,790 B (478.7 MiB)"

// Prints a heading line, then lines indented under it.
void heading(const std::string& title);
void line(const std::string& text);

}  // namespace karvelo::bench
