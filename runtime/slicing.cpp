// Left part, one character and length, counted in UTF-16 code units as a text box counts them.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "runtime/runtime.hpp"

namespace karvelo::rt {

Text leftPart(TextView text, std::int32_t count)
{
    if (count < 0) throw Error(ErrorKind::InvalidArgument);
    return Text(text.substr(0, static_cast<std::size_t>(count)));
}

Text oneCharacter(TextView text, std::int32_t position)
{
    if (position < 1) throw Error(ErrorKind::InvalidArgument);
    const auto index = static_cast<std::size_t>(position) - 1;
    return index < text.size() ? Text(1, text[index]) : Text();
}

std::int32_t length(TextView text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Error(ErrorKind::Overflow);
    }
    return static_cast<std::int32_t>(text.size());
}

}  // namespace karvelo::rt
