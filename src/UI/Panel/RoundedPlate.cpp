#include "UI/Panel/RoundedPlate.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace UI {

namespace {

QString plateCacheKey(const RoundedPlate& plate, qreal ratio)
{
    return QStringLiteral("UI.RoundedPlate:%1x%2:%3:%4:%5@%6")
        .arg(plate.size.width())
        .arg(plate.size.height())
        .arg(plate.radius)
        .arg(quint64(plate.fill.rgba64()), 0, 16)
        .arg(plate.edge ? quint64(plate.edge->rgba64()) : 0, 0, 16)
        .arg(ratio);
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
