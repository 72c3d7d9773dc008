// The power service: results, and the cases it refuses.

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/runtime.hpp"
#include "testsupport/errorof.hpp"
#include "testsupport/namedcases.hpp"

using namespace karvelo;

namespace {

using rt::ErrorKind;
using testsupport::errorOf;

// Checks rt::power with two tables: kResults lists pairs that have a result, kErrors pairs that
// must be refused, each with its kind of error. Power compares returned values, while PowerRefuses
// passes the call to errorOf and compares the kind it reports. A result too small for a double
// belongs in the first table, as zero, and one too large in the second, as Overflow.
struct PowerCase {
    const char* name;
    double base;
    double exponent;
    double result;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

// Results are compared with no tolerance, so each one must be the very double expected: the root
// of 8 is written with seventeen digits for that reason. 10 to the -400 lies far below the
// smallest positive double, about 4.9e-324, and gives 0.
const PowerCase kResults[] = {
    {"TwoToTheTwentyFourth", 2.0, 24.0, 16777216.0},
    {"ZerothPower", 7.0, 0.0, 1.0},
    {"ZeroToTheZeroth", 0.0, 0.0, 1.0},
    {"ZeroToAPositivePower", 0.0, 2.0, 0.0},
    {"SquareRootExact", 6250000.0, 0.5, 2500.0},
    {"SquareRootOfEight", 8.0, 0.5, 2.8284271247461903},
    {"NegativeBaseOddExponent", -2.0, 3.0, -8.0},
    {"NegativeBaseEvenExponent", -8.0, 2.0, 64.0},
    {"NegativeExponent", 2.0, -1.0, 0.5},
    {"UnderflowIsZeroNotAnError", 10.0, -400.0, 0.0},
};

class Power : public testing::TestWithParam<PowerCase> {};

TEST_P(Power, RaisesBaseToExponent)
{
    EXPECT_EQ(rt::power(GetParam().base, GetParam().exponent), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, Power, testing::ValuesIn(kResults), testsupport::caseName);

struct PowerErrorCase {
    const char* name;
    double base;
    double exponent;
    ErrorKind error;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// NaNExponent uses base 1 because std::pow(1, NaN) returns 1, so checking only the result for NaN
// would miss it. An infinite base is an invalid argument, not an Overflow. The Overflow rows have
// finite arguments: 1e-200 to the -2 is 1e400, beyond the largest double of about 1.8e308.
const PowerErrorCase kErrors[] = {
    {"SquareRootOfMinusOne", -1.0, 0.5, ErrorKind::InvalidArgument},
    {"SquareRootOfNegativeNumber", -25.0, 0.5, ErrorKind::InvalidArgument},
    {"CubeRootOfNegativeNumber", -8.0, 1.0 / 3.0, ErrorKind::InvalidArgument},
    {"ZeroToMinusOne", 0.0, -1.0, ErrorKind::InvalidArgument},
    {"ZeroToMinusHalf", 0.0, -0.5, ErrorKind::InvalidArgument},
    {"NaNBase", kNaN, 1.0, ErrorKind::InvalidArgument},
    {"NaNExponent", 1.0, kNaN, ErrorKind::InvalidArgument},
    {"InfiniteBase", kInf, 1.0, ErrorKind::InvalidArgument},
    {"ResultBeyondDouble", 10.0, 309.0, ErrorKind::Overflow},
    {"NegativeResultBeyondDouble", -10.0, 309.0, ErrorKind::Overflow},
    {"TinyBaseNegativeExponent", 1e-200, -2.0, ErrorKind::Overflow},
};

class PowerRefuses : public testing::TestWithParam<PowerErrorCase> {};

TEST_P(PowerRefuses, WithItsError)
{
    // The lambda needs no capture because GetParam is a static member of the fixture.
    EXPECT_EQ(errorOf([] { rt::power(GetParam().base, GetParam().exponent); }), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, PowerRefuses, testing::ValuesIn(kErrors), testsupport::caseName);

}  // namespace
