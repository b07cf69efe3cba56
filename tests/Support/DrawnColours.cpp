#include "Support/DrawnColours.h"

#include <QImage>
#include <QSet>
#include <QWidget>

QRect drawnRect(const QWidget& view, const QWidget& child, const QImage& picture)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRect place(child.mapTo(&view, QPoint(0, 0)), child.size());
    return QRect((place.topLeft().toPointF() * ratio).toPoint(), (place.size().toSizeF() * ratio).toSize());
}

int coloursIn(const QImage& picture, const QRect& rect)
{
    const QRect inside = rect.intersected(picture.rect());
    QSet<QRgb> colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(picture.pixel(x, y));
    return int(colours.size());
}
