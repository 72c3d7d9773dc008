// bitmap-sizes IN.ttc OUT.ttc MAX_PPEM
// Writes a copy of a TrueType font (collection) that Windows (and Wine) draws as it draws SimSun:
// - Its 'gasp' table asks for no greyscale up to MAX_PPEM pixels per em, so that a renderer that
//   honours it draws the font's embedded bitmaps at those sizes, and grey outlines above. The new
//   table is appended; every face's directory entry for 'gasp' is pointed at it. A face without a
//   'gasp' entry is an error: adding one would move every table after the directory.
// - Its bitmaps put each glyph where its outline puts it. AR PL UMing's outlines place the
//   full-width punctuation as the mainland does (the comma low at the left, the colon at the left),
//   but its bitmaps, drawn for Taiwan, centre them: a full-width bitmap whose ink lies two pixels
//   and more than a seventh of an em from its outline's is moved, unchanged, to the outline's place. In
//   place: the bitmaps of one size are all the same size, and only their bits change.
// Prints how many bitmaps of each size it moved.

#include <algorithm>
#include <cmath>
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

std::uint16_t read16(const Bytes& b, std::size_t at)
{
    if (at + 2 > b.size()) throw std::runtime_error("the font ends inside a table");
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

std::int16_t readSigned16(const Bytes& b, std::size_t at)
{
    return static_cast<std::int16_t>(read16(b, at));
}

// The offset of a face's table, by its tag ('EBLC').
std::uint32_t tableOf(const Bytes& font, std::uint32_t face, const char* tag)
{
    const std::uint32_t wanted = std::uint32_t(tag[0]) << 24 | std::uint32_t(tag[1]) << 16 | tag[2] << 8 | tag[3];
    const std::uint32_t tables = read32(font, face + 4) >> 16;
    for (std::uint32_t i = 0; i < tables; ++i) {
        if (read32(font, face + 12 + 16 * i) == wanted) return read32(font, face + 12 + 16 * i + 8);
    }
    throw std::runtime_error(std::string("a face has no '") + tag + "' table");
}

// The outline's box of a glyph in font units, y up; false for a glyph without an outline.
struct Box {
    double xMin, yMin, xMax, yMax;
};

class Outlines {
public:
    Outlines(const Bytes& font, std::uint32_t face)
        : font_(font),
          glyf_(tableOf(font, face, "glyf")),
          loca_(tableOf(font, face, "loca")),
          longOffsets_(readSigned16(font, tableOf(font, face, "head") + 50) != 0),
          unitsPerEm_(read16(font, tableOf(font, face, "head") + 18))
    {
    }

    bool box(unsigned glyph, Box& box) const
    {
        const std::uint32_t start = offset(glyph);
        if (offset(glyph + 1) == start) return false;
        const std::size_t at = glyf_ + start;
        box = {double(readSigned16(font_, at + 2)), double(readSigned16(font_, at + 4)),
               double(readSigned16(font_, at + 6)), double(readSigned16(font_, at + 8))};
        return true;
    }
    double unitsPerEm() const { return unitsPerEm_; }

private:
    std::uint32_t offset(unsigned glyph) const
    {
        return longOffsets_ ? read32(font_, loca_ + 4 * glyph) : 2u * read16(font_, loca_ + 2 * glyph);
    }

    const Bytes& font_;
    std::uint32_t glyf_, loca_;
    bool longOffsets_;
    double unitsPerEm_;
};

// One glyph's bitmap of width x height bits, row after row, every bit one pixel, at a bit offset.
class Bitmap {
public:
    Bitmap(Bytes& font, std::size_t at, int width, int height) : font_(font), at_(at), width_(width), height_(height)
    {
        if (at + (std::size_t(width) * height + 7) / 8 > font.size())
            throw std::runtime_error("a bitmap ends outside the font");
    }
    bool ink(int x, int y) const
    {
        const std::size_t bit = std::size_t(y) * width_ + x;
        return (font_[at_ + bit / 8] >> (7 - bit % 8)) & 1;
    }
    void set(int x, int y, bool on)
    {
        const std::size_t bit = std::size_t(y) * width_ + x;
        const auto mask = static_cast<unsigned char>(1u << (7 - bit % 8));
        font_[at_ + bit / 8] =
            static_cast<unsigned char>(on ? font_[at_ + bit / 8] | mask : font_[at_ + bit / 8] & ~mask);
    }
    // Moves the ink by (dx, dy) pixels; whatever would leave the box is not moved.
    void move(int dx, int dy)
    {
        std::vector<bool> old(std::size_t(width_) * height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) old[std::size_t(y) * width_ + x] = ink(x, y);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const int fromX = x - dx, fromY = y - dy;
                set(x, y,
                    fromX >= 0 && fromX < width_ && fromY >= 0 && fromY < height_ &&
                        old[std::size_t(fromY) * width_ + fromX]);
            }
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Bytes& font_;
    std::size_t at_;
    int width_, height_;
};

// The offset (in pixels, rounded) that takes a bitmap's ink to where its outline is, when it is far
// enough off to be a bitmap drawn for another place; {0, 0} otherwise. bearingX/Y place the
// bitmap's top left corner relative to the origin, y up, as in the font.
std::pair<int, int> misplacement(const Bitmap& bitmap, const Box& outline, double scale, int bearingX, int bearingY,
                                 int ppem)
{
    int left = bitmap.width(), right = -1, top = bitmap.height(), bottom = -1;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (!bitmap.ink(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0};
    const double inkX = (left + right + 1) / 2.0, inkY = (top + bottom + 1) / 2.0;
    const double outlineX = (outline.xMin + outline.xMax) / 2 * scale - bearingX;
    const double outlineY = bearingY - (outline.yMin + outline.yMax) / 2 * scale;
    const double far = std::max(2.0, ppem / 7.0);
    if (std::abs(outlineX - inkX) < far && std::abs(outlineY - inkY) < far) return {0, 0};
    return {int(std::lround(outlineX - inkX)), int(std::lround(outlineY - inkY))};
}

// Moves every misplaced bitmap of the font's one-bit strikes of equal-sized, bit-aligned, full-width
// glyphs (EBLC index format 2, EBDT image format 5, the form of AR PL UMing's Chinese glyphs); the
// half-width ones, Latin letters and digits, keep their hand-drawn places. The faces
// of the collection share their bitmaps and outlines; the first face's are read.
void placeBitmapsAsOutlines(Bytes& font)
{
    const std::uint32_t face = faceOffsets(font).front();
    const Outlines outlines(font, face);
    const std::uint32_t eblc = tableOf(font, face, "EBLC"), ebdt = tableOf(font, face, "EBDT");
    for (std::uint32_t size = 0, sizes = read32(font, eblc + 4); size < sizes; ++size) {
        const std::size_t record = eblc + 8 + 48 * std::size_t(size);
        const std::uint32_t array = eblc + read32(font, record);
        const std::uint32_t subtables = read32(font, record + 8);
        const int ppem = font[record + 44], bitDepth = font[record + 46];
        if (bitDepth != 1) continue;
        int moved = 0;
        for (std::uint32_t i = 0; i < subtables; ++i) {
            const std::size_t entry = array + 8 * std::size_t(i);
            const unsigned first = read16(font, entry), last = read16(font, entry + 2);
            const std::size_t header = array + read32(font, entry + 4);
            if (read16(font, header) != 2 || read16(font, header + 2) != 5) continue;
            const std::uint32_t images = ebdt + read32(font, header + 4), imageSize = read32(font, header + 8);
            const int height = font[header + 12], width = font[header + 13], advance = font[header + 16];
            if (advance < ppem) continue;  // half-width glyphs: Latin letters, digits and signs
            const int bearingX = static_cast<signed char>(font[header + 14]);
            const int bearingY = static_cast<signed char>(font[header + 15]);
            for (unsigned glyph = first; glyph <= last; ++glyph) {
                Box box{};
                if (!outlines.box(glyph, box)) continue;
                Bitmap bitmap(font, images + std::size_t(glyph - first) * imageSize, width, height);
                const auto [dx, dy] = misplacement(bitmap, box, ppem / outlines.unitsPerEm(), bearingX, bearingY, ppem);
                if (dx == 0 && dy == 0) continue;
                bitmap.move(dx, dy);
                ++moved;
            }
        }
        std::printf("bitmap-sizes: %d px: %d bitmaps moved to their outline's place\n", ppem, moved);
    }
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

        placeBitmapsAsOutlines(font);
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
