// The libFuzzer entry of one target, named by KARVELO_FUZZ_TARGET at compile time: a broken
// property is reported with the finding and aborts, so that libFuzzer saves the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/properties/outcome.hpp"
#include "fuzz/properties/targets.hpp"

namespace {

const karvelo::fuzz::Target& theTarget()
{
    static const karvelo::fuzz::Target* const target = karvelo::fuzz::findTarget(KARVELO_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", KARVELO_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const karvelo::fuzz::Finding finding = theTarget().check({data, size});
    if (!finding.empty()) {
        std::fprintf(stderr, "\n==== property broken (%s): %s\n", KARVELO_FUZZ_TARGET, finding.c_str());
        std::abort();
    }
    return 0;
}
