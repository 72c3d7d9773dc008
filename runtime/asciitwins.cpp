// The full-width and typographic forms of a text folded to their ASCII twins, as the readers of
// numbers and dates see them unit by unit.

#include <algorithm>

#include "characters.hpp"
#include "runtime/runtime.hpp"

namespace karvelo::rt {

Text asciiTwins(TextView text)
{
    Text folded(text.size(), u'\0');
    std::transform(text.begin(), text.end(), folded.begin(), detail::asciiTwin);
    return folded;
}

}  // namespace karvelo::rt
