#include "fuzz/properties/targets.hpp"

#include "fuzz/properties/datechecks.hpp"
#include "fuzz/properties/numberchecks.hpp"
#include "fuzz/properties/primechecks.hpp"

namespace karvelo::fuzz {

namespace {

constexpr Target kTargets[] = {
    {"integer_from_text", checkIntegerFromTextInput},     {"number_from_text", checkNumberFromTextInput},
    {"number_text_roundtrip", checkNumberRoundTripInput}, {"date_from_text", checkDateFromTextInput},
    {"date_text_roundtrip", checkDateRoundTripInput},     {"check_character", checkCheckCharacterInput},
    {"factorization_line", checkFactorizationInput},      {"listing_ranges", checkListingInput},
};

}  // namespace

std::span<const Target> allTargets()
{
    return kTargets;
}

const Target* findTarget(std::string_view name)
{
    for (const Target& target : kTargets) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

}  // namespace karvelo::fuzz
