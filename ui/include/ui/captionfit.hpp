#pragma once
// Auto-sized labels: the size a caption takes in its font, and fitting a label to it.

#include <QRectF>
#include <QSize>

class QLabel;

namespace karvelo::ui {

// An auto-sized label fits its caption: one line in its font, inside its border, top-left fixed.
// Call it again after each change of caption.
void fitToCaption(QLabel& label);

// Fits the label the first time it is shown: measuring loads the caption's font at its size, work
// a page never shown does not need. Until then the label keeps the size it has.
void fitToCaptionWhenFirstShown(QLabel& label);

// A caption in a font: the advance of its line, the font's ascent and descent, and the ink of its
// glyphs relative to the line's origin on the baseline (ink may reach past the advance or the
// descent, as the serifs of a Song-style "X" can).
struct CaptionExtent {
    qreal advance = 0, ascent = 0, descent = 0;
    QRectF ink;
};

// The size an auto-sized label takes for a caption: every glyph's ink inside, whichever way the
// caption is aligned across the width, plus the border on each side. A caption whose ink stays
// within its advance and the font's height (宋体 always) gets exactly the advance by the height.
QSize autoSize(const CaptionExtent& caption, int frameWidth);

}  // namespace karvelo::ui
