#pragma once
// The forms in which a person may type a text besides ASCII, for tests that a text reads the same
// in each: in full width, as a Chinese input method in full-width mode types it, and with the
// minus sign of typeset text. Written here from the code points, not from the run-time's fold.

#include "runtime/runtime.hpp"

namespace karvelo::rt::test {

// Each printable ASCII character as its full-width form (U+FF01..U+FF5E), the blank as the
// ideographic space U+3000; every other unit as it is.
inline Text fullWidthForm(TextView text)
{
    Text typed(text);
    for (char16_t& unit : typed) {
        if (unit > u' ' && unit <= u'~') unit = static_cast<char16_t>(0xFF01 + (unit - u'!'));
        if (unit == u' ') unit = u'\u3000';
    }
    return typed;
}

// Each "-" as U+2212 MINUS SIGN.
inline Text typesetMinusForm(TextView text)
{
    Text typed(text);
    for (char16_t& unit : typed) {
        if (unit == u'-') unit = u'\u2212';
    }
    return typed;
}

}  // namespace karvelo::rt::test
