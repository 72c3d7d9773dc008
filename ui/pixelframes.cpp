#include "pixelframes.hpp"

#include <cmath>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QWidget>

namespace karvelo::ui {
namespace {

constexpr const char* kStyleName = "karveloPixelFrames";

bool isWhole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

// Device pixels are whole pixels of the painter's device: the backing store, or a grab.
class PixelFrameStyle final : public QProxyStyle {
public:
    explicit PixelFrameStyle(QStyle* base) : QProxyStyle(base) { setObjectName(QLatin1StringView(kStyleName)); }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != CE_ShapedFrame || frame == nullptr || !isFractional(*painter)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QImage drawn = atOneHundredPercent(*frame, widget);
        // A widget owns the device pixels from the rounded device position of its left edge to
        // that of its right edge (the same for top and bottom): the clip Qt gives its painter.
        const QTransform toDevice = painter->deviceTransform();
        const QRectF exact = toDevice.mapRect(QRectF(option->rect));
        const QRect owned(QPoint(qRound(exact.left()), qRound(exact.top())),
                          QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
        painter->save();
        painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());  // device pixels
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);               // each pixel whole, no blur
        painter->drawImage(owned, drawn);
        painter->restore();
    }

private:
    // Whole scales (100 %, 200 %) put every edge of an integer rectangle on whole pixels.
    static bool isFractional(const QPainter& painter)
    {
        const QTransform toDevice = painter.deviceTransform();
        return toDevice.type() <= QTransform::TxScale && !(isWhole(toDevice.m11()) && isWhole(toDevice.m22()));
    }

    QImage atOneHundredPercent(const QStyleOptionFrame& frame, const QWidget* widget) const
    {
        QImage image(frame.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionFrame local = frame;
        local.rect.moveTopLeft(QPoint(0, 0));
        QPainter painter(&image);
        QProxyStyle::drawControl(CE_ShapedFrame, &local, &painter, widget);
        return image;
    }
};

QStyle* pixelFrameStyleOf(QWidget& window)
{
    if (auto* style = window.findChild<QStyle*>(QLatin1StringView(kStyleName), Qt::FindDirectChildrenOnly)) {
        return style;
    }
    // The application's own style underneath; the window owns the proxy, and its controls, made
    // before the proxy, are destroyed before it.
    auto* style = new PixelFrameStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(&window);
    return style;
}

}  // namespace

void keepFrameEdges(QWidget& widget)
{
    widget.setStyle(pixelFrameStyleOf(*widget.window()));
}

}  // namespace karvelo::ui
