#pragma once
// The kind of rt::Error a call throws, for tables that list failures beside results and for
// checks that a call fails as it should: EXPECT_EQ(errorOf([&] { (void)f(x); }), ErrorKind::Overflow).

#include <optional>
#include <ostream>

#include "runtime/runtime.hpp"

namespace karvelo::rt {

// Named output for failure messages ("Overflow" rather than 1).
inline std::ostream& operator<<(std::ostream& out, ErrorKind kind)
{
    switch (kind) {
        case ErrorKind::TypeMismatch: return out << "TypeMismatch";
        case ErrorKind::Overflow: return out << "Overflow";
        case ErrorKind::InvalidArgument: return out << "InvalidArgument";
    }
    return out << "ErrorKind(" << static_cast<int>(kind) << ")";
}

}  // namespace karvelo::rt

namespace karvelo::testsupport {

// The kind of the rt::Error that call throws; nothing when it returns.
template <typename Call>
std::optional<rt::ErrorKind> errorOf(Call&& call)
{
    try {
        call();
    } catch (const rt::Error& error) {
        return error.kind();
    }
    return std::nullopt;
}

}  // namespace karvelo::testsupport
