#pragma once
// Frames that keep all four edges at any display scaling.
//
// At a fractional scale a control's edges fall between device pixels: at 150 % a box at x = 35
// begins at device pixel 52.5, and it owns (and may paint) only the pixels from round(52.5) = 53
// on. The styles draw a frame's edges as lines centred on the box's outer coordinates, so an edge
// lands on pixel 52, outside the box, or under the viewport inside it, and is lost.

class QWidget;

namespace karvelo::ui {

// From now on, at a fractional scale, the frame of `widget` (the shape of a QFrame) is drawn as at
// 100 % and scaled onto the device pixels the widget owns, so that each edge covers the outermost
// ones. At 100 % and at whole multiples of it the style draws it as usual.
void keepFrameEdges(QWidget& widget);

}  // namespace karvelo::ui
