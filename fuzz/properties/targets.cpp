/*
 * Holds the fixed table of fuzz targets and looks them up by exact name; returned pointers and
 * spans refer to that table.
 */
#include "fuzz/properties/targets.hpp"

#include "datechecks.hpp"
#include "numberchecks.hpp"
#include "primechecks.hpp"

namespace karvelo::fuzz {

namespace {

// Each targets.def entry becomes one row; its maxLength and dictionary are dropped here.
constexpr Target kTargets[] = {
#define KARVELO_FUZZ_TARGET(name, check, maxLength, dictionary) {#name, check},
#include "fuzz/properties/targets.def"
#undef KARVELO_FUZZ_TARGET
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
