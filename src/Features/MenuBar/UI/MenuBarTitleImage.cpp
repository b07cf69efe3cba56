#include "Features/MenuBar/UI/MenuBarTitleImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Features::MenuBar {

namespace {

// A row's text, as tall as the row allows and narrowed to fit its width.
QImage drawnRowText(const QString& text, QSizeF row, qreal devicePixelRatio, const QColor& colour)
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(6, int(row.height() * 0.9)));
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(text);
    QImage image((row * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    if (advance <= 0)
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    const qreal baseline = (row.height() + metrics.ascent() - metrics.descent()) / 2;
    if (advance > row.width()) {
        painter.translate(0, baseline);
        painter.scale(row.width() / advance, 1);
        painter.drawText(QPointF(0, 0), text);
    } else {
        painter.drawText(QPointF((row.width() - advance) / 2, baseline), text);
    }
    return image;
}

struct DrawnRowKey {
    QString text;
    QRgb colour;
    QSizeF row;
    qreal devicePixelRatio;

    bool operator==(const DrawnRowKey&) const = default;
};

size_t qHash(const DrawnRowKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.colour, key.row.width(), key.row.height(), key.devicePixelRatio);
}

// Shaping text costs more than the rest of a tile, and most rows read the
// same from one second to the next: each row's text is drawn once.
QImage rowText(const QString& text, QSizeF row, qreal devicePixelRatio, const QColor& colour)
{
    static QHash<DrawnRowKey, QImage> drawn;
    DrawnRowKey key{text, colour.rgba(), row, devicePixelRatio};
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;
    if (drawn.size() >= 128)
        drawn.clear();
    return *drawn.insert(std::move(key), drawnRowText(text, row, devicePixelRatio, colour));
}

} // namespace

QImage MenuBarTitleImage::graph(const QList<double>& samples, int width, const QColor& colour)
{
    const int height = int(MenuBarTitle::graphHeight);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Graph coordinates have their origin at the bottom left.
    painter.translate(0, height);
    painter.scale(1, -1);
    const QList<QPointF> points = MenuBarTitle::graphPoints(samples, width, height);
    if (points.isEmpty()) {
        QColor faint = colour;
        faint.setAlphaF(0.25);
        painter.setPen(QPen(faint, 1));
        painter.drawLine(QPointF(0, 0.5), QPointF(width, 0.5));
        return image;
    }
    QPainterPath area(QPointF(0, 0));
    for (const QPointF& point : points)
        area.lineTo(point);
    area.lineTo(QPointF(width, 0));
    area.closeSubpath();
    QColor fill = colour;
    fill.setAlphaF(0.55);
    painter.fillPath(area, fill);
    QPainterPath line(points.first());
    for (const QPointF& point : points)
        line.lineTo(point);
    painter.setPen(QPen(colour, 1));
    painter.drawPath(line);
    return image;
}

QImage MenuBarTitleImage::tile(const QList<MenuBarTitle::Piece>& pieces, QSize size, qreal devicePixelRatio,
                               const QColor& colour)
{
    if (pieces.isEmpty() || size.isEmpty())
        return {};
    const int rows = std::clamp(size.height() / smallestRowPixels, 1, int(pieces.size()));
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const qreal rowHeight = qreal(size.height()) / rows;
    for (int index = 0; index < rows; ++index) {
        const MenuBarTitle::Piece& piece = pieces.at(index);
        const QRectF row(0, index * rowHeight, size.width(), rowHeight);
        if (piece.graph) {
            painter.setOpacity(0.45);
            painter.drawImage(row, graph(*piece.graph, size.width(), colour));
            painter.setOpacity(1);
        }
        painter.drawImage(row.topLeft(), rowText(piece.text.trimmed(), row.size(), devicePixelRatio, colour));
    }
    return image;
}

} // namespace Features::MenuBar
