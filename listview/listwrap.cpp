#include "listwrap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <QFontMetricsF>
#include <QTextLayout>

#include "listrows.hpp"
#include "scannedrows.hpp"
#include "textsteps.hpp"

namespace karvelo::listview {
namespace {

Width64 toWidth64(qreal pixels)
{
    return std::llround(pixels * 64);
}

// Qt takes a line's width to 1/64 pixel by truncation. A box too narrow for any text does not
// wrap at all.
Width64 lineWidth64(qreal pixels)
{
    return pixels > 0 ? Width64(pixels * 64) : Width64(1) << 40;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Holds when every digit has one advance, none of them reaches back past its advance, and shaping
// adds them up unchanged next to each other and to the blank (no kerning).
std::optional<DigitMetrics> uniformDigits(const QFontMetricsF& metrics)
{
    const Width64 digit = toWidth64(metrics.horizontalAdvance(QLatin1Char('0')));
    QString probe;
    for (char first = '0'; first <= '9'; ++first) {
        const QLatin1Char firstDigit(first);
        if (toWidth64(metrics.horizontalAdvance(firstDigit)) != digit || metrics.rightBearing(firstDigit) < 0) {
            return std::nullopt;
        }
        for (char second = '0'; second <= '9'; ++second) {
            probe += firstDigit;
            probe += QLatin1Char(second);
            probe += QLatin1Char(' ');
        }
    }
    const Width64 blank = toWidth64(metrics.horizontalAdvance(QLatin1Char(' ')));
    if (toWidth64(metrics.horizontalAdvance(probe)) != 100 * (2 * digit + blank)) {
        return std::nullopt;
    }
    return DigitMetrics{.digit = digit, .blank = blank};
}

// Advances of ASCII from a table, as the list needs; words with other characters measured whole.
// A character's advance is measured when a word first holds it: the first paragraph holds few of
// them, and a control character, which no font has, would send the font through every fallback
// face of the system.
class FontMeasure final : public WordMeasure {
public:
    explicit FontMeasure(const QFont& font) : metrics_(font) {}

    Width64 blank() const override { return advance(' '); }

    Width64 width(std::string_view word) const override
    {
        Width64 sum = 0;
        for (const char c : word) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= advances_.size()) {
                return toWidth64(
                    metrics_.horizontalAdvance(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()))));
            }
            sum += advance(byte);
        }
        return sum;
    }

    std::size_t fit(std::string_view word, Width64 room) const override
    {
        std::size_t at = 0;
        Width64 used = 0;
        while (at < word.size()) {
            const std::size_t next = nextCharacter(word, at);
            used += width(word.substr(at, next - at));
            if (at > 0 && used > room) {
                break;
            }
            at = next;
        }
        return at;
    }

private:
    // byte: an ASCII character, 0..127.
    Width64 advance(unsigned char byte) const
    {
        std::optional<Width64>& known = advances_[byte];
        if (!known) {
            known = toWidth64(metrics_.horizontalAdvance(QChar(char16_t(byte))));
        }
        return *known;
    }

    QFontMetricsF metrics_;
    mutable std::array<std::optional<Width64>, 128> advances_{};
};

}  // namespace

WrappedText wrapText(std::string_view text, const QFont& font, qreal lineWidth)
{
    const QFontMetricsF metrics(font);
    if (std::optional<DigitMetrics> digits = uniformDigits(metrics)) {
        digits->lineWidth = lineWidth64(lineWidth);
        if (std::unique_ptr<ListRows> rows = ListRows::wrap(text, *digits)) {
            return {std::move(rows), true};
        }
    }
    return {std::make_unique<ScannedRows>(text, lineWidth64(lineWidth), FontMeasure(font)), isAscii(text)};
}

RowGeometry rowGeometry(const QFont& font)
{
    QTextLayout probe(QStringLiteral("0"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
    probe.endLayout();
    const qreal height = line.height();
    return {height, height + std::min<qreal>(0, std::ceil(line.leading()))};
}

}  // namespace karvelo::listview
