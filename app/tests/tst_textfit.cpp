// Every text of the window that runs over more than one line shows its last line whole, in the
// box it has, with the fonts the program uses and in every style Qt offers here: the help texts of
// 求质数 and 身份证校验码, the longest factor line, the caption "之间的质数是:" and the About
// prompt. Whole means inside the box's text area, and drawn there as high as where nothing clips
// it. Run by ctest offscreen and on a virtual X display (the xcb platform, as
// on a Linux desktop) at 100 %, 125 %, 150 % and 200 %.

#include <utility>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "app/tabcontrol.hpp"
#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using namespace karvelo::ui;
using karvelo::idcheck::IdCheckPage;
using karvelo::primes::FactorPage;
using karvelo::primes::PrimeListPage;

namespace {

void addStyleRows()
{
    QTest::addColumn<QString>("style");
    for (const QString& style : QStyleFactory::keys()) QTest::newRow(qPrintable(style)) << style;
}

bool isInk(QRgb pixel, QRgb paper)
{
    return qAbs(qRed(pixel) - qRed(paper)) + qAbs(qGreen(pixel) - qGreen(paper)) + qAbs(qBlue(pixel) - qBlue(paper)) >
           60;
}

// The device pixels of a rectangle of `widget`, as Qt clips the widget to them in `window`'s grab.
QRect devicePixels(const QWidget& widget, const QRect& rect, const QWidget& window, qreal scale)
{
    const QRectF logical(widget.mapTo(&window, rect.topLeft()), rect.size());
    return QRect(QPoint(qRound(logical.left() * scale), qRound(logical.top() * scale)),
                 QPoint(qRound(logical.right() * scale) - 1, qRound(logical.bottom() * scale) - 1));
}

// The rows of `area` of the image that hold ink: from the first to the last, or empty.
std::pair<int, int> inkRows(const QImage& image, const QRect& area, QRgb paper)
{
    int first = -1;
    int last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y), paper)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// How many device pixels high the ink of `text` is, drawn in `font` where nothing clips it.
int freeInkHeight(const QString& text, const QFont& font, qreal scale)
{
    const QFontMetricsF metrics(font);
    QImage image((QSizeF(metrics.horizontalAdvance(text) + 20, metrics.height() * 3) * scale).toSize(),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, metrics.height() + metrics.ascent()), text);
    painter.end();
    const auto [first, last] = inkRows(image, image.rect(), qRgb(255, 255, 255));
    return first < 0 ? 0 : last - first + 1;
}

// The text of a box's last line.
QString lastLineText(const QPlainTextEdit& box)
{
    const QTextBlock block = box.document()->lastBlock();
    const QTextLine line = block.layout()->lineAt(block.layout()->lineCount() - 1);
    return block.text().mid(line.textStart(), line.textLength());
}

// The box's last line lies inside its text area, and its glyphs are drawn there as high as where
// nothing clips them; the box is not scrolled.
void checkLastLine(QWidget& window, const QPlainTextEdit& box)
{
    const QString name = box.objectName();
    int lines = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        lines += block.layout()->lineCount();
    }
    QVERIFY2(lines > 1, qPrintable(name + QStringLiteral(" holds one line only")));
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    const QRect first = box.cursorRect(QTextCursor(box.document()));
    const QRect last = box.cursorRect(end);
    const QRect area = box.viewport()->rect();
    const QString where = QStringLiteral("%1: the last line \"%2\" at %3..%4 in a text area of %5 pixels")
                              .arg(name, lastLineText(box))
                              .arg(last.top())
                              .arg(last.bottom() + 1)
                              .arg(area.height());
    QVERIFY2(first.top() >= 0, qPrintable(name + QStringLiteral(" is scrolled")));
    QVERIFY2(last.bottom() < area.bottom(), qPrintable(where));

    const QImage shot = window.grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    const QRgb paper = box.palette().color(QPalette::Base).rgb();
    const QRect band(0, last.top(), area.width(), area.height() - last.top());
    const auto [top, bottom] = inkRows(shot, devicePixels(*box.viewport(), band, window, scale), paper);
    QVERIFY2(top >= 0, qPrintable(where + QStringLiteral(": not drawn")));
    const int whole = freeInkHeight(lastLineText(box), box.font(), scale);
    // A glyph drawn a fraction of a pixel lower may take one row more or less.
    const int slack = scale == qRound(scale) ? 0 : 1;
    QVERIFY2(bottom - top + 1 >= whole - slack,
             qPrintable(
                 where +
                 QStringLiteral(": its ink is %1 device pixels high, %2 unclipped").arg(bottom - top + 1).arg(whole)));
}

// A wrapped caption needs no more height than its label has, and its last line is drawn.
void checkWrappedCaption(QWidget& window, const QLabel& label, QRgb paper)
{
    const QString where = QStringLiteral("%1 \"%2\": %3 pixels high, its lines need %4")
                              .arg(label.objectName(), label.text())
                              .arg(label.height())
                              .arg(label.heightForWidth(label.width()));
    QVERIFY2(label.heightForWidth(label.width()) <= label.height(), qPrintable(where));
    const QImage shot = window.grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    const QRect inside = label.contentsRect();
    const int lineSpacing = label.fontMetrics().lineSpacing();
    const int lastTop = inside.top() + (label.heightForWidth(label.width()) / lineSpacing - 1) * lineSpacing;
    const QRect lastLine(inside.left(), lastTop, inside.width(), lineSpacing);
    QVERIFY2(inkRows(shot, devicePixels(label, lastLine, window, scale), paper).first >= 0,
             qPrintable(where + QStringLiteral(": the last line is not drawn")));
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void helpTextsShowTheirLastLine_data() { addStyleRows(); }
    void helpTextsShowTheirLastLine();
    void theLongestFactorLineShowsWhole_data() { addStyleRows(); }
    void theLongestFactorLineShowsWhole();
    void wrappedCaptionsShowTheirLastLine_data() { addStyleRows(); }
    void wrappedCaptionsShowTheirLastLine();
    void theAboutPromptShowsBothLines_data() { addStyleRows(); }
    void theAboutPromptShowsBothLines();
};

void TextFitTest::helpTextsShowTheirLastLine()
{
    QFETCH(QString, style);
    const StyleGuard styled(style);
    auto window = showWindow();
    clickTab(*window, 0);
    checkLastLine(*window, control<QPlainTextEdit>(*window, PrimeListPage::Text3));
    clickTab(*window, 2);
    checkLastLine(*window, control<QPlainTextEdit>(*window, IdCheckPage::Text4));
}

// 2^29 is the longest line the factorization writes of a number that nine characters can hold:
// twenty-nine factors.
void TextFitTest::theLongestFactorLineShowsWhole()
{
    QFETCH(QString, style);
    const StyleGuard styled(style);
    auto window = showWindow();
    clickTab(*window, 1);
    auto& input = control<QLineEdit>(*window, FactorPage::因式分解Text1);
    input.setText(QStringLiteral("536870912"));
    QTest::mouseClick(&control<QPushButton>(*window, FactorPage::因式分解), Qt::LeftButton);
    auto& result = control<QPlainTextEdit>(*window, FactorPage::因式分解Text2);
    QVERIFY(result.toPlainText().startsWith(QStringLiteral("536870912=2×2×")));
    checkLastLine(*window, result);
}

// A label whose caption is not auto-sized wraps it inside the label's fixed box.
void TextFitTest::wrappedCaptionsShowTheirLastLine()
{
    QFETCH(QString, style);
    const StyleGuard styled(style);
    auto window = showWindow();
    int wrapped = 0;
    for (int page = 0; page < 4; ++page) {
        clickTab(*window, page);
        for (const QLabel* label : window->tabControl().page(page)->findChildren<QLabel*>()) {
            if (!label->wordWrap() || label->text().isEmpty()) continue;
            checkWrappedCaption(*window, *label, label->palette().color(label->backgroundRole()).rgb());
            ++wrapped;
        }
    }
    QVERIFY(wrapped > 0);  // "之间的质数是:" at least
}

// The prompt's two lines, parted by a lone carriage return, both inside the box.
void TextFitTest::theAboutPromptShowsBothLines()
{
    QFETCH(QString, style);
    const StyleGuard styled(style);
    auto window = showWindow();
    bool checked = false;
    runDismissingBoxes([&] { window->aboutClick(); },
                       [&] {
                           auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                           auto* prompt = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                           QVERIFY(prompt != nullptr);
                           checkWrappedCaption(*box, *prompt, box->palette().color(QPalette::Window).rgb());
                           checked = true;
                       });
    QVERIFY(checked);
}

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
