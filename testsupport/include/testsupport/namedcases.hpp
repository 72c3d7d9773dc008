#pragma once
// Tables of named cases for GoogleTest's parameterized tests. A case is a struct whose member
// `name` says what it checks; that name, not the case's bytes, appears in test names and
// failure messages:
//
//     namespace {
//     using testsupport::PrintTo;  // in the namespace of the case struct, so that GoogleTest finds it
//     struct PowerCase { const char* name; double base; double exponent; double result; };
//     ...
//     INSTANTIATE_TEST_SUITE_P(Table, Power, testing::ValuesIn(kCases), testsupport::caseName);
//
// A case that has a PrintTo of its own, to print more than its name, keeps it: an exact
// overload wins over this template.

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace karvelo::testsupport {

// A case whose member `name` reads as text.
template <class Case>
concept NamedCase = std::convertible_to<decltype(std::declval<const Case&>().name), std::string_view>;

// The case's name in failure messages and after "GetParam() =" in the test list. More
// constrained than GoogleTest's own PrintTo, so preferred wherever argument-dependent lookup
// sees it.
template <NamedCase Case>
void PrintTo(const Case& namedCase, std::ostream* out)
{
    *out << std::string_view(namedCase.name);
}

// The name generator of INSTANTIATE_TEST_SUITE_P: each test is named by its case.
inline constexpr auto caseName = [](const auto& info) { return std::string(std::string_view(info.param.name)); };

}  // namespace karvelo::testsupport
