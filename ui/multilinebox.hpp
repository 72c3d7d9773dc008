#pragma once
// A multi-line text box whose text has the room of a Windows text box of the same size, whatever
// the style draws around it. A Windows text box lays its text out inside its 2-pixel sunken edge,
// from the top, with a margin of about a pixel at the sides; the records' boxes were drawn for
// that room: 26 lines of 宋体 fill the help text of 求质数 with 3 pixels to spare. Qt's box lays
// it out inside the style's frame and a margin of 4 pixels on every side, 4 pixels narrower and
// lower than that, and narrower again under a style whose frame is wider: a line of eight
// characters then breaks after seven, and the last lines fall out of sight.

#include <QPlainTextEdit>

namespace karvelo::ui {

class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // The sunken edge and the side margin of a Windows text box, in pixels.
    static constexpr int kEdge = 2;
    static constexpr int kMargin = 1;

    MultiLineBox(const QString& text, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The document's margin that, with the style's frame, makes up the edge and the margin.
    void fitTextRoom();
};

}  // namespace karvelo::ui
