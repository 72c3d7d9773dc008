// Framed boxes keep all four edges at every display scaling: run by ctest at 100 %, 125 %, 150 %,
// 175 % and 200 % (QT_SCALE_FACTOR). Each page is shown and the window grabbed as it is painted;
// every framed control of the page must show ink along the middle of each of its edges, on the
// device pixels that its frame covers.

#include <cmath>

#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "support/guitest.hpp"

using namespace karvelo;
using namespace karvelo::app;
using namespace karvelo::app::test;
using namespace karvelo::ui;
using karvelo::dates::DatePage;
using karvelo::idcheck::IdCheckPage;
using karvelo::primes::FactorPage;
using karvelo::primes::PrimeListPage;

namespace {

enum class Edge { Left, Right, Top, Bottom };

const char* nameOf(Edge edge)
{
    switch (edge) {
        case Edge::Left: return "left";
        case Edge::Right: return "right";
        case Edge::Top: return "top";
        case Edge::Bottom: return "bottom";
    }
    return "";
}

// The logical width of a control's frame, or 0 for a control without one.
int frameWidthOf(const QWidget& widget)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget)) return box->hasFrame() ? 1 : 0;
    if (const auto* frame = qobject_cast<const QFrame*>(&widget)) {
        return frame->frameShape() == QFrame::NoFrame ? 0 : frame->frameWidth();
    }
    return 0;
}

// Ink: visibly darker or more coloured than the white of the pages and of the boxes' faces.
bool isInk(QRgb pixel)
{
    return 255 - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 20;
}

// The device pixels [first, last] of the logical band [from, to) of the window. A widget owns the
// pixels from the rounded device position of one edge to that of the other, as Qt clips it.
std::pair<int, int> devicePixels(qreal from, qreal to, qreal scale)
{
    return {qRound(from * scale), qRound(to * scale) - 1};
}

// The share of the middle half of an edge where the frame's band holds ink.
double inkAlong(const QImage& window, const QRect& box, int band, Edge edge)
{
    const qreal scale = window.devicePixelRatio();
    const bool vertical = edge == Edge::Left || edge == Edge::Right;
    const auto [bandFirst, bandLast] =
        edge == Edge::Left    ? devicePixels(box.left(), box.left() + band, scale)
        : edge == Edge::Right ? devicePixels(box.right() + 1 - band, box.right() + 1, scale)
        : edge == Edge::Top   ? devicePixels(box.top(), box.top() + band, scale)
                              : devicePixels(box.bottom() + 1 - band, box.bottom() + 1, scale);
    const auto [alongFirst, alongLast] =
        vertical ? devicePixels(box.top() + box.height() / 4.0, box.bottom() + 1 - box.height() / 4.0, scale)
                 : devicePixels(box.left() + box.width() / 4.0, box.right() + 1 - box.width() / 4.0, scale);
    int inked = 0;
    for (int along = alongFirst; along <= alongLast; ++along) {
        for (int across = bandFirst; across <= bandLast; ++across) {
            if (isInk(vertical ? window.pixel(across, along) : window.pixel(along, across))) {
                ++inked;
                break;
            }
        }
    }
    return double(inked) / (alongLast - alongFirst + 1);
}

}  // namespace

class FramesTest : public QObject {
    Q_OBJECT
private slots:
    void everyFramedBoxShowsFourEdges_data();
    void everyFramedBoxShowsFourEdges();
};

void FramesTest::everyFramedBoxShowsFourEdges_data()
{
    addPageRows();
}

void FramesTest::everyFramedBoxShowsFourEdges()
{
    QFETCH(int, page);
    auto window = showWindow();
    clickTab(*window, page);
    const QImage grabbed = window->grab().toImage();
    const std::span<const ControlRecord> pages[] = {PrimeListPage::controls(), FactorPage::controls(),
                                                    IdCheckPage::controls(), DatePage::controls()};
    int framed = 0;
    for (const ControlRecord& record : pages[page]) {
        const QString name = controlObjectName(record.id);
        auto* widget = window->findChild<QWidget*>(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        const int band = frameWidthOf(*widget);
        if (band == 0) continue;
        ++framed;
        const QRect box(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        for (const Edge edge : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom}) {
            const double share = inkAlong(grabbed, box, band, edge);
            QVERIFY2(share >= 0.95, qPrintable(QStringLiteral("%1 at %2 %: its %3 edge is drawn along %4 % of it")
                                                   .arg(name)
                                                   .arg(qRound(grabbed.devicePixelRatio() * 100))
                                                   .arg(QLatin1StringView(nameOf(edge)))
                                                   .arg(qRound(share * 100))));
        }
    }
    QVERIFY2(framed > 0, "no framed control on the page");
}

QTEST_MAIN(FramesTest)
#include "tst_frames.moc"
