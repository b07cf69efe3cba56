#include "App/StatusItemIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon StatusItemIcon::image()
{
    QIcon icon;
    for (const int size : {16, 22, 32, 44, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        const QColor ink(0xE8, 0xE8, 0xE8);
        painter.setPen(QPen(ink, 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3.5, 3.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRect(QRectF(4.5, 8.5, 1.8, 3.5));
        painter.drawRect(QRectF(7.1, 5.5, 1.8, 6.5));
        painter.drawRect(QRectF(9.7, 7.0, 1.8, 5.0));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
