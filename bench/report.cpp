#include "report.hpp"

#include <cstdio>

namespace karvelo::bench {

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
    std::fflush(stdout);
}

}  // namespace karvelo::bench
