/*
 * Turns measured figures into short texts and prints them to standard output, lines indented by
 * two spaces under their heading.
 */
#include "report.hpp"

#include <algorithm>
#include <cstdio>

namespace karvelo::bench {

// Sorts its own copy, so the caller's order stays. For {4, 1, 3, 2} middle is 2 and the result (2
// + 3) / 2 = 2.5.
double medianOf(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string formatSeconds(double seconds)
{
    char text[32];
    if (seconds >= 1) {
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    } else if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    }
    return text;
}

std::string formatRatio(double ours, double other)
{
    char text[32];
    // Three significant digits: 1 / 3.5 gives "0.286x".
    std::snprintf(text, sizeof text, "%.3gx", ours / other);
    return text;
}

std::string formatBytes(double bytes)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0f B (%.1f MiB)", bytes, bytes / (1024.0 * 1024.0));
    return text;
}

void heading(const std::string& title)
{
    std::printf("\n%s\n", title.c_str());
}

void line(const std::string& text)
{
    std::printf("  %s\n", text.c_str());
    // Flushing shows each figure, and any heading before it, while later measurements still run.
    std::fflush(stdout);
}

}  // namespace karvelo::bench
