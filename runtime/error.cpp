// The error of the run-time services: its kind decides what a caller's handler reports.

#include "runtime/runtime.hpp"

namespace karvelo::rt {

namespace {

const char* nameOf(ErrorKind kind) noexcept
{
    switch (kind) {
        case ErrorKind::TypeMismatch: return "type mismatch";
        case ErrorKind::Overflow: return "overflow";
        case ErrorKind::InvalidArgument: return "invalid argument";
    }
    return "run-time error";
}

}  // namespace

Error::Error(ErrorKind kind) : std::runtime_error(nameOf(kind)), kind_(kind) {}

}  // namespace karvelo::rt
