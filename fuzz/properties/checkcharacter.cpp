#include "primechecks.hpp"

#include "idcheck/engine/checkcode.hpp"

namespace karvelo::fuzz {

namespace {

// The weights 2^(17 - i) mod 11 of the positions i = 0 .. 16, as GB 11643 lists them.
constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr char16_t kCharacters[] = u"10X98765432";  // by the weighted sum mod 11

int digitOf(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'\uFF10' && unit <= u'\uFF19') return unit - u'\uFF10';
    return -1;
}

// The check character, or nothing when the first 17 units are not all digits.
std::optional<char16_t> expectedCharacter(rt::TextView number)
{
    if (number.size() < 17) return std::nullopt;
    int sum = 0;
    for (std::size_t i = 0; i < 17; ++i) {
        const int digit = digitOf(number[i]);
        if (digit < 0) return std::nullopt;
        sum += digit * kWeights[i];
    }
    return kCharacters[sum % 11];
}

}  // namespace

Finding checkCheckCharacter(rt::TextView number)
{
    const auto got = outcomeOf([&] { return idcheck::engine::checkCharacter(number); });
    const std::optional<char16_t> expected = expectedCharacter(number);
    if (expected ? got.value != expected : !got.error) {
        return concat("checkCharacter of ", show(number), " gave ", describe(got), ", expected ",
                      (expected ? show(*expected) : std::string("an error")));
    }
    return {};
}

Finding checkCheckCharacterInput(Bytes bytes)
{
    return checkCheckCharacter(textOfBytes(bytes));
}

}  // namespace karvelo::fuzz
