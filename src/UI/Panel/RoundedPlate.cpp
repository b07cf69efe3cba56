#include "UI/Panel/RoundedPlate.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>
#include <cstring>
#include <iterator>

namespace UI {

namespace {

// The plate's measures as raw bits: the card is looked up at every opening,
// and printing six numbers into a key cost about as much as copying it.
QString plateCacheKey(const RoundedPlate& plate, qreal ratio)
{
    struct Bits {
        double width;
        double height;
        double radius;
        double ratio;
        quint64 fill;
        quint64 edge;
        quint64 hasEdge;
        quint64 backdrop;
        quint64 hasBackdrop;
    };
    const Bits bits{plate.size.width(),     plate.size.height(), plate.radius, ratio, plate.fill.rgba64(),
                    plate.edge ? quint64(plate.edge->rgba64()) : 0, plate.edge.has_value(),
                    plate.backdrop ? quint64(plate.backdrop->rgba64()) : 0, plate.backdrop.has_value()};
    char16_t units[sizeof(Bits) / sizeof(char16_t)];
    std::memcpy(units, &bits, sizeof units);
    QString key = QStringLiteral("UI.RoundedPlate:");
    key.append(QStringView(units, qsizetype(std::size(units))));
    return key;
}

QPixmap drawnPlate(const RoundedPlate& plate, qreal ratio)
{
    const QSize pixels(int(std::ceil(plate.size.width() * ratio)), int(std::ceil(plate.size.height() * ratio)));
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(plate.backdrop.value_or(Qt::transparent));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(QPointF(0, 0), plate.size);
    QPainterPath path;
    path.addRoundedRect(plate.edge ? bounds.adjusted(0.5, 0.5, -0.5, -0.5) : bounds, plate.radius, plate.radius);
    painter.fillPath(path, plate.fill);
    if (plate.edge) {
        painter.setPen(*plate.edge);
        painter.drawPath(path);
    }
    return pixmap;
}

// The plate's middle as it shows: its fill over its backdrop, if any.
QColor middleColour(const RoundedPlate& plate)
{
    if (!plate.backdrop)
        return plate.fill;
    const QColor& top = plate.fill;
    const QColor& under = *plate.backdrop;
    const qreal alpha = top.alphaF() + under.alphaF() * (1 - top.alphaF());
    if (alpha <= 0)
        return Qt::transparent;
    const auto over = [&](qreal topPart, qreal underPart) {
        return (topPart * top.alphaF() + underPart * under.alphaF() * (1 - top.alphaF())) / alpha;
    };
    return QColor::fromRgbF(float(over(top.redF(), under.redF())), float(over(top.greenF(), under.greenF())),
                            float(over(top.blueF(), under.blueF())), float(alpha));
}

// A copied plate replaces what lies under it; the straight middle of a tall
// one is a single colour between its sides, so filling it writes what the
// copy would without reading the copy (the panel's card covers the whole
// window). Only where the plate falls on whole pixels, so that both give
// the same pixels.
bool replacedInBands(QPainter& painter, const QPixmap& copy, const QPointF& at, const QColor& fill, qreal radius)
{
    const QTransform& transform = painter.transform();
    const QPointF offset = at + QPointF(transform.dx(), transform.dy());
    if (painter.compositionMode() != QPainter::CompositionMode_Source || copy.devicePixelRatio() != 1
        || transform.type() > QTransform::TxTranslate || offset != QPointF(offset.toPoint()))
        return false;
    const int band = int(std::ceil(radius)) + 2;
    const int side = 2;
    const int width = copy.width();
    const int height = copy.height();
    if (height <= 2 * band || width <= 2 * side)
        return false;
    const QPoint origin = at.toPoint();
    const int middle = height - 2 * band;
    painter.drawPixmap(origin, copy, QRect(0, 0, width, band));
    painter.drawPixmap(origin + QPoint(0, height - band), copy, QRect(0, height - band, width, band));
    painter.drawPixmap(origin + QPoint(0, band), copy, QRect(0, band, side, middle));
    painter.drawPixmap(origin + QPoint(width - side, band), copy, QRect(width - side, band, side, middle));
    painter.fillRect(QRect(origin + QPoint(side, band), QSize(width - 2 * side, middle)), fill);
    return true;
}

} // namespace

QPixmap RoundedPlate::pixmap(qreal devicePixelRatio) const
{
    if (size.isEmpty())
        return {};
    const QString key = plateCacheKey(*this, devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    cached = drawnPlate(*this, devicePixelRatio);
    QPixmapCache::insert(key, cached);
    return cached;
}

void RoundedPlate::paint(QPainter& painter, const QPointF& at) const
{
    if (size.isEmpty())
        return;
    const QPixmap copy = pixmap(painter.device()->devicePixelRatioF());
    if (!replacedInBands(painter, copy, at, middleColour(*this), radius))
        painter.drawPixmap(at, copy);
}

} // namespace UI
