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
    };
    const Bits bits{plate.size.width(),     plate.size.height(), plate.radius, ratio, plate.fill.rgba64(),
                    plate.edge ? quint64(plate.edge->rgba64()) : 0, plate.edge.has_value()};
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
    pixmap.fill(Qt::transparent);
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
    painter.drawPixmap(at, pixmap(painter.device()->devicePixelRatioF()));
}

} // namespace UI
