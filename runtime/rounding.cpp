// Rounding to integer: to the nearest, ties to the even neighbour, whatever the floating-point
// rounding mode; a value that does not fit the target type is an Overflow.

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/runtime.hpp"

namespace karvelo::rt {

namespace {

// The nearest whole number, ties to the even one. v - floor(v) is exact for every double.
double nearestTiesToEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest < 0.5) return below;
    if (rest > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

template <typename Integer>
Integer roundTo(double value)
{
    if (!std::isfinite(value)) throw Error(ErrorKind::Overflow);
    const double whole = nearestTiesToEven(value);
    // Both limits are exact doubles for every integer type of 32 bits or less.
    if (whole < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        whole > static_cast<double>(std::numeric_limits<Integer>::max())) {
        throw Error(ErrorKind::Overflow);
    }
    return static_cast<Integer>(whole);
}

}  // namespace

std::int32_t roundToInt32(double value)
{
    return roundTo<std::int32_t>(value);
}
std::int16_t roundToInt16(double value)
{
    return roundTo<std::int16_t>(value);
}
std::uint8_t roundToUInt8(double value)
{
    return roundTo<std::uint8_t>(value);
}

}  // namespace karvelo::rt
