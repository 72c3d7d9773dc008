/*
 * Equality and stream output over the same six fields, so that a failed expectation can print both
 * date-times; fields print without padding, as in 2008-4-25 6:0:0.
 */
#pragma once
// Comparing and printing civil date-times in test expectations.

#include <ostream>
#include <tuple>

#include "runtime/runtime.hpp"

namespace karvelo::rt {

inline bool operator==(const CivilDateTime& a, const CivilDateTime& b)
{
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) ==
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

inline std::ostream& operator<<(std::ostream& out, const CivilDateTime& c)
{
    return out << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute << ':' << c.second;
}

}  // namespace karvelo::rt
