// The power service: std::pow with the cases it would answer with NaN or infinity turned into
// errors, so that a caller's handler reports them instead of computing on.

#include <cmath>

#include "runtime/runtime.hpp"

namespace karvelo::rt {

// Infinite or NaN arguments, which no conversion of the program yields, are refused as well.
double power(double base, double exponent)
{
    if (!std::isfinite(base) || !std::isfinite(exponent)) throw Error(ErrorKind::InvalidArgument);
    if (base < 0.0 && exponent != std::trunc(exponent)) throw Error(ErrorKind::InvalidArgument);
    if (base == 0.0 && exponent < 0.0) throw Error(ErrorKind::InvalidArgument);
    const double result = std::pow(base, exponent);
    if (!std::isfinite(result)) throw Error(ErrorKind::Overflow);
    return result;
}

}  // namespace karvelo::rt
