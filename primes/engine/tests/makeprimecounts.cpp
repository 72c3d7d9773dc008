// Writes primes/engine/primecounttable.cpp, the table of primecounts.hpp, to standard output,
// counted by the plain sieve of the tests:
//   build-tests/primes/engine/makeprimecounts > primes/engine/primecounttable.cpp

#include <cstdio>

#include "plainsieve.hpp"
#include "primecounts.hpp"

// Output goes through printf alone, so the text can be redirected straight into the table's source
// file.
int main()
{
    using namespace karvelo::primes::engine::detail;
    // One entry for each k from 0 to kCountSteps, which is the size the emitted array declares.
    const std::vector<std::uint32_t> counts =
        karvelo::primes::engine::reference::primesBelowMultiples(kCountStep, kCountSteps);
    std::printf(
        "// The number of primes below k * kCountStep, k = 0 .. kCountSteps, counted by the plain sieve of\n"
        "// the tests: written by tests/makeprimecounts.cpp, checked entry by entry by the tests.\n\n"
        "#include <array>\n\n#include \"primecounts.hpp\"\n\nnamespace karvelo::primes::engine::detail {\n\nnamespace "
        "{\n\n"
        "// clang-format off\n"
        "constexpr std::array<std::uint32_t, kCountSteps + 1> kPrimesBelowStep = {\n");
    // Ten entries to a row: k = 9 ends the first line, k = 10 opens the next with four blanks. The
    // last entry also breaks the line, so that the closing brace stands on its own.
    for (std::size_t k = 0; k < counts.size(); ++k) {
        std::printf("%s%u,%s", k % 10 == 0 ? "    " : " ", counts[k],
                    k % 10 == 9 || k + 1 == counts.size() ? "\n" : "");
    }
    std::printf(
        "};\n// clang-format on\n\n}  // namespace\n\n"
        "std::uint32_t primesBelowStep(std::size_t k)\n{\n    return kPrimesBelowStep[k];\n}\n\n"
        "}  // namespace karvelo::primes::engine::detail\n");
    return 0;
}
