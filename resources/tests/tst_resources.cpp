// The built-in pictures, read back through the resource system as the program reads them: the
// 16-colour icon file, the drawing it holds, the sizes for each display scale and the soccer ball.

#include "resources/resources.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace {

// The standard 16-colour palette in the order of the colour indexes.
constexpr std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),     qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),  qRgb(0, 0, 128), qRgb(128, 0, 128),
    qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),    qRgb(0, 255, 0), qRgb(255, 255, 0),
    qRgb(0, 0, 255),   qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)};
constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kDarkGreen = qRgb(0, 128, 0);

// The white inside of the sheet in the 32-pixel icon, inclusive bounds.
constexpr int kInsideLeft = 5, kInsideTop = 1, kInsideRight = 24, kInsideBottom = 28;

QByteArray resourceBytes(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

quint16 u16(const QByteArray& data, int at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 u32(const QByteArray& data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// Every image of a multi-image file. (The icon reader does not move on by itself after a read.)
QList<QImage> allImages(const QString& name)
{
    QList<QImage> images;
    QImageReader reader(name);
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) images.append(reader.read());
    return images;
}

// The pixels alone: an @2x name gives an image the device pixel ratio 2 when read.
QImage comparable(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

bool isOpaque(QRgb pixel)
{
    return qAlpha(pixel) == 255;
}

// The sequence of directions (+1 up, -1 down) of the graph's top edge, column by column, with
// repeats merged: a graph that rises, falls and climbs gives {+1, -1, +1}.
std::vector<int> graphDirections(const QImage& icon)
{
    std::vector<int> directions;
    int previousTop = -1;
    for (int x = kInsideLeft; x <= kInsideRight; ++x) {
        int top = -1;
        for (int y = kInsideTop; y <= kInsideBottom && top < 0; ++y)
            if (icon.pixel(x, y) == kDarkGreen) top = y;
        if (top < 0) continue;
        if (previousTop >= 0 && top != previousTop) {
            const int direction = top < previousTop ? +1 : -1;
            if (directions.empty() || directions.back() != direction) directions.push_back(direction);
        }
        previousTop = top;
    }
    return directions;
}

}  // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void icoDirectory_data();
    void icoDirectory();
    void icoImagesMatchDrawing_data();
    void icoImagesMatchDrawing();
    void iconUsesPaletteOnly_data();
    void iconUsesPaletteOnly();
    void iconRulesAndMargin();
    void iconGraphRisesFallsAndClimbs();
    void pictureSizes_data();
    void pictureSizes();
    void scaledVariantsMatchScale_data();
    void scaledVariantsMatchScale();
    void doubleSizeNamesFollowQt_data();
    void doubleSizeNamesFollowQt();
    void qtPicksDoubleSizeAt200_data();
    void qtPicksDoubleSizeAt200();
    void applicationIconHoldsTheWindowSizes();
    void soccerBallPerScale_data();
    void soccerBallPerScale();
    void soccerBallLooksLikeABall_data();
    void soccerBallLooksLikeABall();
};

// ---- The icon file: 16-colour bitmaps for 16 to 64 pixels, a PNG for 256 ------------------------

void ResourcesTest::icoDirectory_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("colourCount");
    QTest::newRow("32 x 32, 16 colours") << 32 << 4 << 16;
    QTest::newRow("16 x 16, 16 colours") << 16 << 4 << 16;
    QTest::newRow("48 x 48, 16 colours") << 48 << 4 << 16;
    QTest::newRow("64 x 64, 16 colours") << 64 << 4 << 16;
    QTest::newRow("256 x 256, PNG") << 256 << 32 << 0;
}

void ResourcesTest::icoDirectory()
{
    QFETCH(int, size);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, colourCount);
    const QByteArray ico = resourceBytes(QStringLiteral(":/karvelo.ico"));
    QVERIFY(ico.size() > 6);
    QCOMPARE(u16(ico, 0), 0);  // reserved
    QCOMPARE(u16(ico, 2), 1);  // an icon, not a cursor
    const int count = u16(ico, 4);
    QCOMPARE(count, 5);
    QCOMPARE(quint8(ico[6]), 32);  // the first image, which names the icon, is the 32 x 32 one

    int entry = -1;
    for (int i = 0; i < count && entry < 0; ++i)
        if (quint8(ico[6 + 16 * i]) == size % 256) entry = 6 + 16 * i;
    QVERIFY2(entry >= 0, "no image of that size");
    QCOMPARE(quint8(ico[entry + 1]), size % 256);
    QCOMPARE(quint8(ico[entry + 2]), colourCount);
    QCOMPARE(u16(ico, entry + 4), 1);  // planes
    QCOMPARE(u16(ico, entry + 6), bitsPerPixel);
    const int length = int(u32(ico, entry + 8));
    const int offset = int(u32(ico, entry + 12));
    QVERIFY(offset + length <= ico.size());

    if (bitsPerPixel == 32) {
        QVERIFY(ico.mid(offset, 8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
        return;
    }
    // BITMAPINFOHEADER, palette, 4-bit colours and 1-bit mask, rows padded to 4 bytes.
    QCOMPARE(u32(ico, offset), 40u);
    QCOMPARE(int(u32(ico, offset + 4)), size);
    QCOMPARE(int(u32(ico, offset + 8)), 2 * size);  // colours and mask
    QCOMPARE(u16(ico, offset + 14), 4);
    const int colourRow = (size * 4 + 31) / 32 * 4, maskRow = (size + 31) / 32 * 4;
    QCOMPARE(length, 40 + 16 * 4 + (colourRow + maskRow) * size);
    for (int i = 0; i < 16; ++i) {
        const int at = offset + 40 + 4 * i;  // blue, green, red, 0
        QCOMPARE(qRgb(quint8(ico[at + 2]), quint8(ico[at + 1]), quint8(ico[at])), kPalette[i]);
    }
}

// The bitmaps decode to the drawing: catches rows written top-down, a wrong mask or palette.
void ResourcesTest::icoImagesMatchDrawing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("drawing");
    QTest::newRow("16") << 16 << QStringLiteral(":/karvelo-16.png");
    QTest::newRow("32") << 32 << QStringLiteral(":/karvelo.png");
    QTest::newRow("48") << 48 << QStringLiteral(":/karvelo@1.5x.png");
    QTest::newRow("64") << 64 << QStringLiteral(":/karvelo@2x.png");
    QTest::newRow("256") << 256 << QStringLiteral(":/karvelo-256.png");
}

void ResourcesTest::icoImagesMatchDrawing()
{
    QFETCH(int, size);
    QFETCH(QString, drawing);
    const QList<QImage> images = allImages(QStringLiteral(":/karvelo.ico"));
    const auto found = std::find_if(images.begin(), images.end(),
                                    [&](const QImage& image) { return image.size() == QSize(size, size); });
    QVERIFY2(found != images.end(), "the icon file lacks the size");
    const QImage expected(drawing);
    QCOMPARE(expected.size(), QSize(size, size));
    QCOMPARE(comparable(*found), comparable(expected));
}

void ResourcesTest::iconUsesPaletteOnly_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {":/karvelo-16.png", ":/karvelo.png", ":/karvelo@1.5x.png", ":/karvelo@2x.png",
                             ":/karvelo-128.png", ":/karvelo-256.png"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ResourcesTest::iconUsesPaletteOnly()
{
    QFETCH(QString, name);
    const QImage icon = QImage(name).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!icon.isNull());
    std::set<QRgb> used;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            QVERIFY2(qAlpha(pixel) == 0 || isOpaque(pixel), "only whole transparency");
            if (isOpaque(pixel)) used.insert(pixel | 0xff000000u);
        }
    }
    for (QRgb colour : used)
        QVERIFY2(std::find(kPalette.begin(), kPalette.end(), colour) != kPalette.end(),
                 qPrintable(QStringLiteral("colour #%1 is not in the palette").arg(colour & 0xffffff, 6, 16)));
    for (QRgb colour : {kCyan, kRed, kDarkGreen, qRgb(255, 255, 255)})
        QVERIFY2(used.count(colour), "a colour of the drawing is missing");
}

// ---- The 32 x 32 drawing: rules, margin line, graph --------------------------------------------

void ResourcesTest::iconRulesAndMargin()
{
    const QImage icon = QImage(QStringLiteral(":/karvelo.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    QList<int> ruleRows, redColumns;
    for (int y = 0; y < 32; ++y) {
        int cyan = 0;
        for (int x = 0; x < 32; ++x) {
            cyan += icon.pixel(x, y) == kCyan;
            if (icon.pixel(x, y) == kRed && !redColumns.contains(x)) redColumns.append(x);
        }
        if (cyan > 0) {
            ruleRows.append(y);
            QVERIFY2(cyan >= 5 && cyan <= 10, "a rule is dotted: about every other pixel");
        }
    }
    QCOMPARE(ruleRows, (QList<int>{3, 6, 9, 12, 15, 18, 21, 24, 27}));  // every third row
    QCOMPARE(redColumns, QList<int>{7});                                // near the left edge
    int red = 0;
    for (int y = kInsideTop; y <= kInsideBottom; ++y) red += icon.pixel(7, y) == kRed;
    QVERIFY2(red > (kInsideBottom - kInsideTop) / 2 && red < kInsideBottom - kInsideTop + 1, "dashed");
    QCOMPARE(icon.pixel(0, 0), 0u);  // transparent beside the sheet
}

void ResourcesTest::iconGraphRisesFallsAndClimbs()
{
    const QImage icon = QImage(QStringLiteral(":/karvelo.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(graphDirections(icon), (std::vector<int>{+1, -1, +1}));
    QCOMPARE(icon.pixel(kInsideRight, kInsideTop), kDarkGreen);  // it ends in the top right corner
}

// ---- Sizes for 100 %, 150 % and 200 % display scaling --------------------------------------------

void ResourcesTest::pictureSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("side");
    QTest::newRow("icon") << QStringLiteral(":/karvelo.png") << QByteArray("png") << 32;
    QTest::newRow("icon at 150 %") << QStringLiteral(":/karvelo@1.5x.png") << QByteArray("png") << 48;
    QTest::newRow("icon at 200 %") << QStringLiteral(":/karvelo@2x.png") << QByteArray("png") << 64;
    QTest::newRow("icon, small") << QStringLiteral(":/karvelo-16.png") << QByteArray("png") << 16;
    QTest::newRow("icon, 128") << QStringLiteral(":/karvelo-128.png") << QByteArray("png") << 128;
    QTest::newRow("icon, 256") << QStringLiteral(":/karvelo-256.png") << QByteArray("png") << 256;
    QTest::newRow("soccer ball") << QStringLiteral(":/soccer.png") << QByteArray("png") << 48;
    QTest::newRow("soccer ball at 150 %") << QStringLiteral(":/soccer@1.5x.png") << QByteArray("png") << 72;
    QTest::newRow("soccer ball at 200 %") << QStringLiteral(":/soccer@2x.png") << QByteArray("png") << 96;
}

void ResourcesTest::pictureSizes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(int, side);
    QImageReader reader(name);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(side, side));
}

void ResourcesTest::scaledVariantsMatchScale_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("oneAndHalf");
    QTest::addColumn<QString>("twice");
    QTest::newRow("icon") << QStringLiteral(":/karvelo.png") << QStringLiteral(":/karvelo@1.5x.png")
                          << QStringLiteral(":/karvelo@2x.png");
    QTest::newRow("soccer ball") << QStringLiteral(":/soccer.png") << QStringLiteral(":/soccer@1.5x.png")
                                 << QStringLiteral(":/soccer@2x.png");
}

void ResourcesTest::scaledVariantsMatchScale()
{
    QFETCH(QString, base);
    QFETCH(QString, oneAndHalf);
    QFETCH(QString, twice);
    const QSize size = QImage(base).size();
    QVERIFY(!size.isEmpty());
    QCOMPARE(QImage(oneAndHalf).size(), size * 3 / 2);
    QCOMPARE(QImage(twice).size(), size * 2);
}

// The @2x names follow Qt's convention: read, they are marked as drawn for twice the density.
void ResourcesTest::doubleSizeNamesFollowQt_data()
{
    scaledVariantsMatchScale_data();
}

void ResourcesTest::doubleSizeNamesFollowQt()
{
    QFETCH(QString, base);
    QFETCH(QString, twice);
    const QImage image(twice);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.deviceIndependentSize(), QSizeF(QImage(base).size()));
}

// On a display scaled to 200 % a plain QIcon of the base name finds the @2x file by itself (Qt
// looks for it only when the application's scale asks for it: the resources_tests_200 run).
void ResourcesTest::qtPicksDoubleSizeAt200_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("twice");
    QTest::addColumn<int>("side");
    QTest::newRow("icon") << QStringLiteral(":/karvelo.png") << QStringLiteral(":/karvelo@2x.png") << 32;
    QTest::newRow("soccer ball") << QStringLiteral(":/soccer.png") << QStringLiteral(":/soccer@2x.png") << 48;
}

void ResourcesTest::qtPicksDoubleSizeAt200()
{
    if (qApp->devicePixelRatio() < 2.0) QSKIP("runs with QT_SCALE_FACTOR=2");
    QFETCH(QString, base);
    QFETCH(QString, twice);
    QFETCH(int, side);
    const QPixmap pixmap = QIcon(base).pixmap(QSize(side, side), 2.0);
    QCOMPARE(pixmap.size(), QSize(2 * side, 2 * side));
    QCOMPARE(comparable(pixmap.toImage()), comparable(QImage(twice)));
}

// ---- The helpers the window uses --------------------------------------------------------------

// The window's icon holds the sizes a title bar and a task bar show from 100 % to 200 %, each the
// drawing made for it, not a scaled copy of another size; no larger ones, which the window system
// would be sent for nothing as the window is shown. (The 64-pixel drawing is the @2x file, which
// Qt files as the 32-pixel size at twice the scale.)
void ResourcesTest::applicationIconHoldsTheWindowSizes()
{
    const QIcon icon = karvelo::resources::applicationIcon();
    QList<QSize> sizes = icon.availableSizes();
    // At 200 % Qt also files the @2x drawing under the name of the 32-pixel one: a size twice.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    const std::pair<int, const char*> drawings[] = {
        {16, ":/karvelo-16.png"}, {32, ":/karvelo.png"}, {48, ":/karvelo@1.5x.png"}};
    for (const auto& [side, drawing] : drawings) {
        QCOMPARE(comparable(icon.pixmap(QSize(side, side), 1.0).toImage()),
                 comparable(QImage(QString::fromLatin1(drawing))));
    }
}

void ResourcesTest::soccerBallPerScale_data()
{
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("drawnFor");
    QTest::newRow("100 %") << 1.0 << 48 << 1.0;
    QTest::newRow("125 % takes the 150 % one") << 1.25 << 72 << 1.5;
    QTest::newRow("150 %") << 1.5 << 72 << 1.5;
    QTest::newRow("175 % takes the 200 % one") << 1.75 << 96 << 2.0;
    QTest::newRow("200 %") << 2.0 << 96 << 2.0;
    QTest::newRow("300 % takes the largest") << 3.0 << 96 << 2.0;
}

void ResourcesTest::soccerBallPerScale()
{
    QFETCH(qreal, devicePixelRatio);
    QFETCH(int, side);
    QFETCH(qreal, drawnFor);
    const QPixmap ball = karvelo::resources::soccerBall(devicePixelRatio);
    QCOMPARE(ball.size(), QSize(side, side));
    QCOMPARE(ball.devicePixelRatio(), drawnFor);
    QCOMPARE(ball.deviceIndependentSize(), QSizeF(48, 48));
}

// ---- The soccer ball: a ball of black and white panels on a light background ------------------

void ResourcesTest::soccerBallLooksLikeABall_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("48") << QStringLiteral(":/soccer.png");
    QTest::newRow("72") << QStringLiteral(":/soccer@1.5x.png");
    QTest::newRow("96") << QStringLiteral(":/soccer@2x.png");
}

void ResourcesTest::soccerBallLooksLikeABall()
{
    QFETCH(QString, name);
    const QImage ball = QImage(name).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!ball.isNull());
    const int side = ball.width();
    for (QPoint corner : {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
        QVERIFY2(qGray(ball.pixel(corner)) > 230, "light background");
    // Within the middle of the ball: black pentagons and white hexagons, more white than black.
    const double centre = (side - 1) / 2.0, radius = 0.35 * side;
    int inside = 0, dark = 0, light = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if ((x - centre) * (x - centre) + (y - centre) * (y - centre) > radius * radius) continue;
            const int grey = qGray(ball.pixel(x, y));
            ++inside;
            dark += grey < 90;
            light += grey > 190;
        }
    }
    QVERIFY2(dark > inside * 15 / 100 && dark < inside * 45 / 100, "black panels");
    QVERIFY2(light > inside * 35 / 100 && light > dark, "white panels");
}

QTEST_MAIN(ResourcesTest)
#include "tst_resources.moc"
