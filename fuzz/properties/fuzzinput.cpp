/*
 * Turns raw fuzz bytes into the texts and numbers that the checks take, and texts back into
 * printable ASCII for messages. textOfBytes decodes UTF-8 to UTF-16 and accepts any bytes at all.
 * ByteReader consumes its bytes from the front, so the order of calls decides which value gets
 * which bytes.
 */
#include "fuzz/properties/fuzzinput.hpp"

#include <bit>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace karvelo::fuzz {

namespace {

constexpr bool isContinuation(std::uint8_t byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

// The code point of the well-formed sequence of `length` bytes at the front of bytes, or
// nothing (-1) when the bytes there are not one (too short, a wrong continuation, overlong).
std::int32_t sequenceAt(Bytes bytes, std::size_t length) noexcept
{
    // Both tables are indexed by the sequence length, 1 to 4; the caller filters out length 0.
    constexpr std::int32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    constexpr std::int32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (bytes.size() < length) return -1;
    std::int32_t code = bytes[0] & kLeadMask[length];
    for (std::size_t k = 1; k < length; ++k) {
        if (!isContinuation(bytes[k])) return -1;
        code = code << 6 | (bytes[k] & 0x3F);
    }
    // The lower bound catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach.
    if (code < kSmallest[length] || code > 0x10FFFF) return -1;
    return code;
}

std::size_t lengthFromLead(std::uint8_t lead) noexcept
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;  // a continuation byte or 0xF8..0xFF: never a lead
}

void appendCodePoint(rt::Text& text, std::int32_t code)
{
    if (code < 0x10000) {
        text.push_back(static_cast<char16_t>(code));
        return;
    }
    // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the pair D83D DE00.
    const std::int32_t above = code - 0x10000;  // 0 .. 0xFFFFF
    text.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
}

}  // namespace

rt::Text textOfBytes(Bytes bytes)
{
    rt::Text text;
    // Enough for the whole text: no sequence gives more units than it has bytes.
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = lengthFromLead(bytes[0]);
        const std::int32_t code = length == 0 ? -1 : sequenceAt(bytes, length);
        // A byte that starts no valid sequence becomes the unit of the same value, and only that
        // byte is consumed: C3 28 gives U+00C3 and then "(".
        if (code < 0) {
            text.push_back(static_cast<char16_t>(bytes[0]));
            bytes = bytes.subspan(1);
            continue;
        }
        appendCodePoint(text, code);
        bytes = bytes.subspan(length);
    }
    return text;
}

std::vector<std::uint8_t> bytesOfFile(const std::filesystem::path& file)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readable(rt::TextView text)
{
    std::string out;
    for (const char16_t unit : text) {
        // The backslash is escaped too, so one in the output always begins an escape.
        if (unit >= 0x20 && unit < 0x7F && unit != u'\\') {
            out.push_back(static_cast<char>(unit));
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
        out += escaped;
    }
    return out;
}

std::uint8_t ByteReader::byte() noexcept
{
    // Past the end the reader goes on with zeros, so callers need no length check.
    if (rest_.empty()) return 0;
    const std::uint8_t value = rest_[0];
    rest_ = rest_.subspan(1);
    return value;
}

std::uint16_t ByteReader::uint16() noexcept
{
    // The low byte is read in its own statement because the operands of | have no fixed order of
    // evaluation. 34 12 gives 0x1234.
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
}

std::uint32_t ByteReader::uint32() noexcept
{
    const std::uint32_t low = uint16();
    return low | std::uint32_t{uint16()} << 16;
}

std::uint64_t ByteReader::uint64() noexcept
{
    const std::uint64_t low = uint32();
    return low | std::uint64_t{uint32()} << 32;
}

std::int32_t ByteReader::int32() noexcept
{
    return std::bit_cast<std::int32_t>(uint32());
}

// Takes the bits as they come, so NaN, infinities and subnormal values can appear.
double ByteReader::float64() noexcept
{
    return std::bit_cast<double>(uint64());
}

}  // namespace karvelo::fuzz
