#pragma once
// How a fuzzer's bytes become the inputs of the checks: texts, integers, doubles, ranges.
// The regression tests decode their stored bytes the same way, so a stored input means exactly
// what it meant to the fuzzer that found it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "runtime/runtime.hpp"

namespace karvelo::fuzz {

using Bytes = std::span<const std::uint8_t>;

// Lenient UTF-8: a well-formed sequence is its code point (one unit, or a surrogate pair above
// U+FFFF); a three-byte sequence for U+D800..U+DFFF is that lone surrogate; any other byte is the
// unit of equal value (Latin-1). Every unit and every pairing of units can be reached, while
// seeds and dictionaries stay readable UTF-8.
rt::Text textOfBytes(Bytes bytes);

// The bytes of a saved input (a seed, a finding); empty when the file cannot be read.
std::vector<std::uint8_t> bytesOfFile(const std::filesystem::path& file);

// The text with every unit outside printable ASCII, and the backslash, written as \uXXXX.
std::string readable(rt::TextView text);

// Reads fixed-width little-endian values from the front of the bytes; past the end it reads
// zeros, so that every input, however short, decodes.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes) noexcept : rest_(bytes) {}

    std::uint8_t byte() noexcept;
    std::uint16_t uint16() noexcept;
    std::uint32_t uint32() noexcept;
    std::uint64_t uint64() noexcept;
    std::int32_t int32() noexcept;
    double float64() noexcept;  // the bit pattern as it comes: NaNs and infinities included
    Bytes rest() const noexcept { return rest_; }

private:
    Bytes rest_;
};

}  // namespace karvelo::fuzz
