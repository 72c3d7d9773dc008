#include "idcheck/engine/checkcode.hpp"

namespace karvelo::idcheck::engine {
namespace {

// Remainder of the weighted sum mod 11 → check character: (12 − remainder) mod 11, 10 as "X".
constexpr char16_t kCheckCharacters[11] = {u'1', u'0', u'X', u'9', u'8', u'7', u'6', u'5', u'4', u'3', u'2'};

}  // namespace

char16_t checkCharacter(rt::TextView number)
{
    // The characters are taken from the number as the readers see it, full-width forms as their
    // ASCII twins: one unit for one, so the 17 are the same.
    const rt::Text first17 = rt::leftPart(rt::asciiTwins(number), 17);
    std::int32_t sum = 0;  // 0 .. 900: seventeen 9s times weights that add up to 100
    // n runs 18 down to 2, so the position 19 − n runs 1 to 17.
    for (std::int16_t n = 18; n >= 2; --n) {
        const rt::Text character = rt::oneCharacter(first17, 19 - n);
        const std::int32_t weight = rt::roundToInt32(rt::power(2, n - 1)) % 11;  // 1 .. 10
        sum += rt::roundToInt32(rt::numberFromText(character)) * weight;
    }
    return kCheckCharacters[sum % 11];
}

std::int32_t randomFaceValue(float random)
{
    // The product comes first, then the subtraction, both in double.
    return rt::roundToInt32(static_cast<double>(random) * rt::power(2, 24) - 1);
}

}  // namespace karvelo::idcheck::engine
