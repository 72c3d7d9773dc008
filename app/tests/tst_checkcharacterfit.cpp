// The large check character of 身份证Label3 fits its frame: for every caption the check command
// can write ("0"–"9", "X", "?") in each font that stands for 宋体 here, no glyph pixel touches the
// border and none is cut off; with 宋体's own metrics the label keeps its listed size. Every other
// auto-sized caption holds the ink of its glyphs too. Run by ctest at 100 %, 150 % and 200 %.

#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "idcheck/engine/checkcode.hpp"
#include "support/guitest.hpp"
#include "ui/captionfit.hpp"
#include "ui/qtext.hpp"
#include "ui/songfont.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using namespace karvelo::ui;
using karvelo::dates::DatePage;
using karvelo::idcheck::IdCheckPage;
using karvelo::primes::FactorPage;
using karvelo::primes::PrimeListPage;
using namespace karvelo::idcheck::engine;

namespace {

const QString kCaptions = QStringLiteral("0123456789X?");

// A 17-digit number whose check character is `caption`; the empty text for "?".
QString numberFor(QChar caption)
{
    if (caption == QLatin1Char('?')) return {};
    for (int last = 0; last < 100; ++last) {
        const QString number = QStringLiteral("000000000000000%1").arg(last, 2, 10, QLatin1Char('0'));
        if (checkCharacter(toText(number)) == caption.unicode()) return number;
    }
    throw std::logic_error("no number found for a check character");
}

bool isInk(QRgb pixel)
{
    return std::min(qRed(pixel), qGreen(pixel)) < 235;  // blue on white
}

// The bounding box of the ink in `area` of `image`; empty when there is none.
QRect inkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The caption's ink in device pixels when nothing clips it: drawn alone, far from any edge.
QSize freeInkSize(const QLabel& label, qreal scale)
{
    const QSize room = label.size() * 3;
    QImage image(room * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(QPalette::WindowText));
    painter.drawText(QPointF(label.width(), label.height() + QFontMetricsF(label.font()).ascent()), label.text());
    painter.end();
    return inkBox(image, image.rect()).size();
}

// The device pixels of a logical rectangle of the window, as Qt clips a widget to them.
QRect devicePixels(const QRectF& logical, qreal scale)
{
    return QRect(QPoint(qRound(logical.left() * scale), qRound(logical.top() * scale)),
                 QPoint(qRound((logical.right()) * scale) - 1, qRound((logical.bottom()) * scale) - 1));
}

}  // namespace

class CheckCharacterFitTest : public QObject {
    Q_OBJECT
private slots:
    void everyCaptionFitsInsideTheBorder_data();
    void everyCaptionFitsInsideTheBorder();
    void songMetricsGiveTheListedSize();
    void everyAutoSizedCaptionHoldsItsInk();
};

void CheckCharacterFitTest::everyCaptionFitsInsideTheBorder_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QChar>("caption");
    const QStringList installed = QFontDatabase::families();
    int families = 0;
    for (const QString& family : songFamilies()) {
        if (!installed.contains(family)) continue;
        ++families;
        for (const QChar caption : kCaptions) {
            QTest::addRow("%s %s", qPrintable(family), qPrintable(QString(caption))) << family << caption;
        }
    }
    if (families == 0) QTest::addRow("no font for 宋体 installed") << QString() << QChar();
}

void CheckCharacterFitTest::everyCaptionFitsInsideTheBorder()
{
    QFETCH(QString, family);
    QFETCH(QChar, caption);
    QVERIFY2(!family.isEmpty(), "none of the families standing for 宋体 is installed");
    auto window = showWindow();
    clickTab(*window, 2);
    auto& label = control<QLabel>(*window, IdCheckPage::身份证Label3);
    QFont font = label.font();
    font.setFamilies({family});
    label.setFont(font);
    QCOMPARE(label.fontInfo().family(), family);

    auto& box = control<QLineEdit>(*window, IdCheckPage::身份证Text1);
    box.setText(numberFor(caption));
    box.setFocus();
    runDismissingBoxes([&] { QTest::keyClick(&box, Qt::Key_Return); });
    QCOMPARE(label.text(), QString(caption));

    const QImage shot = window->grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    const QRectF outer(label.mapTo(window.get(), QPoint(0, 0)), label.size());
    const int border = label.frameWidth();
    const QRect inside = devicePixels(outer.adjusted(border, border, -border, -border), scale);
    const QRect ink = inkBox(shot, inside);
    QVERIFY2(!ink.isEmpty(), "no glyph drawn");
    const QString where = QStringLiteral("%1 in %2 at %3 %: ink %4,%5 %6×%7 inside %8,%9 %10×%11")
                              .arg(caption)
                              .arg(family)
                              .arg(qRound(scale * 100))
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(inside.x())
                              .arg(inside.y())
                              .arg(inside.width())
                              .arg(inside.height());
    // No glyph pixel on the row or column next to the border.
    QVERIFY2(ink.left() > inside.left() && ink.right() < inside.right() && ink.top() > inside.top() &&
                 ink.bottom() < inside.bottom(),
             qPrintable(where + QStringLiteral(" touches the border")));
    // Nothing cut off: the glyph inside is as large as the glyph drawn where nothing clips it.
    const QSize whole = freeInkSize(label, scale);
    QVERIFY2(
        ink.width() >= whole.width() - 1 && ink.height() >= whole.height() - 1,
        qPrintable(where + QStringLiteral(", but the whole glyph is %1×%2").arg(whole.width()).arg(whole.height())));
}

// 宋体 (SimSun) has 256 units to the em, an ascent of 220 and a descent of 36; its digits and
// Latin letters are half an em wide, their ink inside that cell. At 80.25 pt and 96 dots per inch
// the em is 107 pixels.
void CheckCharacterFitTest::songMetricsGiveTheListedSize()
{
    const qreal em = 80.25 * 96 / 72;
    const CaptionExtent song{.advance = em / 2,
                             .ascent = em * 220 / 256,
                             .descent = em * 36 / 256,
                             .ink = QRectF(0, -em * 220 / 256, em / 2, em)};
    for (const ControlRecord& record : IdCheckPage::controls()) {
        if (controlObjectName(record.id) == controlObjectName(IdCheckPage::身份证Label3)) {
            QCOMPARE(autoSize(song, 1), pixelRect(record.place).size());
            return;
        }
    }
    QFAIL("no record of 身份证Label3");
}

// A caption is drawn from the top of its label, on one line: the ink of its glyphs, below the
// baseline too, lies inside the label's contents. A label takes its size when its page is first
// shown, so each page is shown before its captions are measured.
void CheckCharacterFitTest::everyAutoSizedCaptionHoldsItsInk()
{
    auto window = showWindow();
    int checked = 0;
    for (const std::span<const ControlRecord> records :
         {PrimeListPage::controls(), FactorPage::controls(), IdCheckPage::controls(), DatePage::controls()}) {
        for (const ControlRecord& record : records) {
            if (record.kind != ControlKind::Label || !(record.flags & kAutoSize)) continue;
            clickTab(*window, record.page);
            const auto& label = control<QLabel>(*window, record.id);
            const QFontMetricsF metrics(label.font());
            const QRectF ink = metrics.tightBoundingRect(label.text());
            const QRect inside = label.contentsRect();
            QVERIFY2(metrics.ascent() + ink.bottom() <= inside.height() && ink.right() <= inside.width(),
                     qPrintable(QStringLiteral("%1 \"%2\": ink %3×%4 below the top, the label %5×%6")
                                    .arg(label.objectName(), label.text())
                                    .arg(ink.right())
                                    .arg(metrics.ascent() + ink.bottom())
                                    .arg(inside.width())
                                    .arg(inside.height())));
            ++checked;
        }
    }
    QVERIFY(checked >= 10);
}

QTEST_MAIN(CheckCharacterFitTest)
#include "tst_checkcharacterfit.moc"
