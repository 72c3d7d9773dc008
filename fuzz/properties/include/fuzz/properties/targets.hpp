#pragma once
// The fuzz targets by name: each turns the fuzzer's bytes into an input and checks the
// properties of one service on it. The fuzzers and the regression tests both run them.

#include <span>
#include <string_view>

#include "fuzz/properties/fuzzinput.hpp"
#include "fuzz/properties/outcome.hpp"

namespace karvelo::fuzz {

struct Target {
    std::string_view name;  // as in fuzz/corpus/<name>/ and the executable fuzz_<name>
    Finding (*check)(Bytes bytes);
};

std::span<const Target> allTargets();

// The target of that name; nullptr when there is none.
const Target* findTarget(std::string_view name);

}  // namespace karvelo::fuzz
