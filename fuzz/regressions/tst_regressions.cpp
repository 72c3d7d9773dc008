// The inputs that ever made a fuzz target find a fault, each run again through the checks of
// the target that found it: every property must now hold. The bytes are exactly those the
// fuzzer saved (bash scripts/fuzz.sh writes them to build-fuzz/findings/<target>/).
// And the seeds of every target (fuzz/corpus/<target>/), the edge cases they were chosen for,
// through the same checks, in every build: so also on Windows, where no fuzzer runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "fuzz/properties/fuzzinput.hpp"
#include "fuzz/properties/targets.hpp"
#include "testsupport/namedcases.hpp"

namespace {

using namespace std::string_view_literals;

struct Regression {
    const char* name;
    std::string_view target;  // the fuzz target, as in fuzz/corpus/<target>/
    std::string_view bytes;   // its input as the fuzzer saved it
    const char* broken;       // what the input broke, and where the fault was
};

using karvelo::testsupport::PrintTo;  // the case's name in test names and failure messages

const Regression kRegressions[] = {
    {"DecimalBeyondDoubleIsAnOverflow", "number_text_roundtrip",
     "}}}}}}}\xd3\xff]\xd3"sv,  // mode 0x7D: the decimal 2.15677687332221e319
     "number-from-text rightly raised Overflow for a decimal beyond double, and the round-trip "
     "check let that escape instead of taking it as the expected outcome (a fault of the check)"},
    {"TimeJustBelowAHalfSecondAsTheServicesRoundIt", "date_text_roundtrip",
     "!ffffff\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf\xbf"
     "ffff\x80\x01\x80"sv,
     // mode 0x21: the double nearest -0.12265625: 1899-12-30 2:56:37.5 less a hair
     "civil-of-date gave 2:56:38 where exact arithmetic gives 2:56:37: the services judge the "
     "half second on fraction x 86400 rounded to double, the check had read the rule as exact; "
     "the check now follows the services, which round a decimal half second up as written"},
};

class FuzzRegression : public testing::TestWithParam<Regression> {};

TEST_P(FuzzRegression, HoldsEveryPropertyOfItsTarget)
{
    const Regression& regression = GetParam();
    SCOPED_TRACE(regression.broken);
    const karvelo::fuzz::Target* target = karvelo::fuzz::findTarget(regression.target);
    ASSERT_NE(target, nullptr) << regression.target;
    const auto* data = reinterpret_cast<const std::uint8_t*>(regression.bytes.data());
    EXPECT_EQ(target->check({data, regression.bytes.size()}), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzRegression, testing::ValuesIn(kRegressions), karvelo::testsupport::caseName);

}  // namespace

namespace karvelo::fuzz {
using testsupport::PrintTo;  // the target's name in test names and failure messages
}  // namespace karvelo::fuzz

namespace {

class FuzzSeeds : public testing::TestWithParam<karvelo::fuzz::Target> {};

TEST_P(FuzzSeeds, HoldEveryPropertyOfTheirTarget)
{
    const karvelo::fuzz::Target& target = GetParam();
    const std::filesystem::path folder = std::filesystem::path(KARVELO_FUZZ_CORPORA) / std::string(target.name);
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder.string();
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(target.check(karvelo::fuzz::bytesOfFile(entry.path())), "");
        ++seeds;
    }
    EXPECT_GE(seeds, 3) << "a target has a few seeds at least";
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzSeeds,
                         testing::ValuesIn(karvelo::fuzz::allTargets().begin(), karvelo::fuzz::allTargets().end()),
                         karvelo::testsupport::caseName);

}  // namespace
