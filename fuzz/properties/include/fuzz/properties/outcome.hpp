#pragma once
// What a call of the library gave — its value or the kind of rt::Error it threw — and the
// wording of a broken property. Any other exception is not caught: it escapes to the fuzzer
// (or to GoogleTest) as the fault it is.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "runtime/runtime.hpp"

namespace karvelo::fuzz {

// The first property a check found broken, in words; empty when every property held.
using Finding = std::string;

template <typename Value>
struct Outcome {
    std::optional<Value> value;          // when the call returned
    std::optional<rt::ErrorKind> error;  // when it threw rt::Error

    bool failedWith(rt::ErrorKind kind) const { return error == kind; }
};

template <typename Call>
auto outcomeOf(Call&& call) -> Outcome<decltype(call())>
{
    try {
        return {std::forward<Call>(call)(), std::nullopt};
    } catch (const rt::Error& error) {
        return {std::nullopt, error.kind()};
    }
}

const char* nameOf(rt::ErrorKind kind);

// Values as the messages of the checks write them: doubles with 17 significant digits, texts
// and characters as readable() writes them.
std::string show(double value);
std::string show(std::int64_t value);
std::string show(rt::TextView text);
std::string show(char16_t unit);
inline std::string show(std::int32_t value)
{
    return show(std::int64_t{value});
}

// The pieces one after the other: the messages are built with this rather than chains of
// operator+, on which g++ 12 warns falsely (-Wrestrict).
template <typename... Pieces>
std::string concat(const Pieces&... pieces)
{
    std::string text;
    (text.append(pieces), ...);
    return text;
}

// "value 42" or "error Overflow".
template <typename Value>
std::string describe(const Outcome<Value>& outcome)
{
    if (outcome.value) return concat("value ", show(*outcome.value));
    return concat("error ", nameOf(*outcome.error));
}

}  // namespace karvelo::fuzz
