/*
 * Turns two clock readings into whole seconds and words the caption around them.
 */
#include "primes/engine/listcaption.hpp"

namespace karvelo::primes::engine {

std::int16_t elapsedSeconds(double start, double end)
{
    // Past midnight, 0.875 to 0.125 gives 0.25 days, 21600 seconds.
    const double days = end >= start ? end - start : end + 1 - start;  // 0 <= days < 1
    return rt::roundToInt16(days * 86400);
}

rt::Text successCaption(std::int32_t count, std::int16_t seconds)
{
    return u"OK，共" + rt::textOfInteger(count) + u"个质数，" + u"用时" + rt::textOfInteger(seconds) + u"秒";
}

}  // namespace karvelo::primes::engine
