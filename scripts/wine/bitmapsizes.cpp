// bitmap-sizes IN.ttc OUT.ttc MAX_PPEM
// Writes a copy of a TrueType font (collection) whose 'gasp' table asks for no greyscale up to
// MAX_PPEM pixels per em, so that a renderer that honours it (Windows, Wine) draws the font's
// embedded bitmaps at those sizes, and grey outlines above, as it draws SimSun. The new table is
// appended; every face's directory entry for 'gasp' is pointed at it. A face without a 'gasp'
// entry is an error: adding one would move every table after the directory.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t read32(const Bytes& b, std::size_t at)
{
    if (at + 4 > b.size()) throw std::runtime_error("the font ends inside a table directory");
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void write32(Bytes& b, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

void append16(Bytes& b, std::uint16_t value)
{
    b.push_back(static_cast<unsigned char>(value >> 8));
    b.push_back(static_cast<unsigned char>(value));
}

// The offsets of the faces' table directories: one for a .ttf, several for a .ttc.
std::vector<std::uint32_t> faceOffsets(const Bytes& font)
{
    if (read32(font, 0) != 0x74746366) return {0};  // not 'ttcf'
    std::vector<std::uint32_t> offsets;
    for (std::uint32_t i = 0, n = read32(font, 8); i < n; ++i) offsets.push_back(read32(font, 12 + 4 * i));
    return offsets;
}

std::uint32_t checksum(const Bytes& table)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t j = 0; j < 4; ++j) word = word << 8 | (i + j < table.size() ? table[i + j] : 0);
        sum += word;
    }
    return sum;
}

void pointGaspAt(Bytes& font, std::uint32_t face, std::uint32_t offset, const Bytes& gasp)
{
    const std::uint32_t tables = read32(font, face + 4) >> 16;
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t entry = face + 12 + 16 * i;
        if (read32(font, entry) == 0x67617370) {  // 'gasp'
            write32(font, entry + 4, checksum(gasp));
            write32(font, entry + 8, offset);
            write32(font, entry + 12, static_cast<std::uint32_t>(gasp.size()));
            return;
        }
    }
    throw std::runtime_error("a face has no 'gasp' table to replace");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bitmap-sizes IN OUT MAX_PPEM\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot open ") + argv[1]);
        Bytes font{std::istreambuf_iterator<char>(in), {}};
        if (in.bad() || font.empty()) throw std::runtime_error(std::string("cannot read ") + argv[1]);

        const int maxPpem = std::stoi(argv[3]);
        if (maxPpem < 1 || maxPpem >= 0xFFFF) throw std::runtime_error("MAX_PPEM is not a size in pixels");
        Bytes gasp;  // version 0, two ranges: up to MAX_PPEM grid-fitted only, above grey
        for (const int value : {0, 2, maxPpem, 0x0001, 0xFFFF, 0x0002})
            append16(gasp, static_cast<std::uint16_t>(value));
        while (font.size() % 4 != 0) font.push_back(0);  // tables start on four-byte boundaries
        const auto offset = static_cast<std::uint32_t>(font.size());
        for (const std::uint32_t face : faceOffsets(font)) pointGaspAt(font, face, offset, gasp);
        font.insert(font.end(), gasp.begin(), gasp.end());

        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bitmap-sizes: %s\n", e.what());
        return 1;
    }
    return 0;
}
