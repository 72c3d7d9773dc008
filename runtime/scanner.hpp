#pragma once
// A cursor over a text for the readers of numbers and dates: it hands out the next unit, digit
// or run of blanks and never reads past the end. It sees every unit as its ASCII twin
// (characters.hpp), so that the readers, written for ASCII, read "－５" and "２００８／４／２５" as
// "-5" and "2008/4/25", and refuse what they refuse in ASCII.

#include <cstddef>

#include "characters.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::rt::detail {

class Scanner {
public:
    explicit Scanner(TextView text) noexcept : rest_(text) {}

    bool atEnd() const noexcept { return rest_.empty(); }

    // 0..9 when a digit (ASCII or full-width) comes next, -1 otherwise; nothing is consumed.
    int peekDigit() const noexcept { return atEnd() ? -1 : digitValue(rest_.front()); }

    // Consumes the next unit; only after a peek or take that showed there is one.
    void skip() noexcept { rest_.remove_prefix(1); }

    // Consumes unit, or a unit whose ASCII twin it is, when it comes next.
    bool take(char16_t unit) noexcept
    {
        if (atEnd() || asciiTwin(rest_.front()) != unit) return false;
        skip();
        return true;
    }

    // Consumes a run of blanks; the number of blanks consumed.
    std::size_t takeBlanks() noexcept
    {
        std::size_t count = 0;
        while (!atEnd() && isBlank(rest_.front())) {
            skip();
            ++count;
        }
        return count;
    }

private:
    TextView rest_;
};

}  // namespace karvelo::rt::detail
