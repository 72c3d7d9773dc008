#include "ui/captionfit.hpp"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

namespace karvelo::ui {
namespace {

// An auto-sized caption takes its size the first time it is shown, and after each change of its
// caption (fitToCaption). Measuring a caption loads its font at its size and the glyphs' metrics:
// for the captions of a page not yet shown that is work nobody may need, and the identity page
// alone uses 12 pt and 80.25 pt, two sizes nothing on the first page loads. Until then the label
// keeps the size of its record.
class FitWhenFirstShown final : public QObject {
public:
    explicit FitWhenFirstShown(QLabel& label) : QObject(&label) { label.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            fitToCaption(*static_cast<QLabel*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void fitToCaption(QLabel& label)
{
    const QFontMetricsF metrics(label.font());
    const QString caption = label.text();
    label.resize(autoSize({.advance = metrics.horizontalAdvance(caption),
                           .ascent = metrics.ascent(),
                           .descent = metrics.descent(),
                           .ink = metrics.tightBoundingRect(caption)},
                          label.frameWidth()));
}

void fitToCaptionWhenFirstShown(QLabel& label)
{
    new FitWhenFirstShown(label);
}

QSize autoSize(const CaptionExtent& caption, int frameWidth)
{
    // A centred caption overhangs on both sides by the larger of its two overhangs; the label
    // draws its line from the top, so only ink below the descent needs more height.
    const qreal overhang = std::max({qreal(0), -caption.ink.left(), caption.ink.right() - caption.advance});
    const qreal below = std::max(caption.descent, caption.ink.bottom());
    const int width = int(std::ceil(caption.advance + 2 * overhang - 1e-6));
    const int height = int(std::ceil(caption.ascent + below - 1e-6));
    return {width + 2 * frameWidth, height + 2 * frameWidth};
}

}  // namespace karvelo::ui
