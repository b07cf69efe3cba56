#include "Features/MenuBar/UI/MenuBarTitleImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Features::MenuBar {

namespace {

// Cleared for the next picture; kept unshared, so it keeps its paint engine.
QImage& clearedTitleCanvas(QImage& canvas, QSize pixels, qreal devicePixelRatio)
{
    if (canvas.size() != pixels)
        canvas = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::transparent);
    return canvas;
}

} // namespace

struct MenuBarTitleImage::Kept {
    struct RowKey {
        QString text;
        QRgb colour;
        QSizeF row;
        qreal devicePixelRatio;

        bool operator==(const RowKey&) const = default;
        friend size_t qHash(const RowKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.colour, key.row.width(), key.row.height(), key.devicePixelRatio);
        }
    };

    // Shaping text costs more than the rest of a tile, and most rows read
    // the same from one second to the next: each row's text is drawn once,
    // kept row by row so that a row that changes every second (the
    // network's rates) does not push out a steady one.
    QList<QHash<RowKey, QImage>> rows;
    // A font made afresh looks its engines up again, and they are let go of
    // while no font holds them.
    QFont font;
    QImage rowCanvas;
    QImage tileCanvas;
};

MenuBarTitleImage::MenuBarTitleImage()
    : m_kept(std::make_unique<Kept>())
{
}

MenuBarTitleImage::~MenuBarTitleImage() = default;

qsizetype MenuBarTitleImage::rowsShown(qsizetype count, QSize size)
{
    if (count <= 0 || size.isEmpty())
        return 0;
    return std::clamp<qsizetype>(size.height() / smallestRowPixels, 1, count);
}

// A row's text, as tall as the row allows and narrowed to fit its width.
QImage MenuBarTitleImage::drawnRowText(const QString& text, QSizeF row, qreal devicePixelRatio, const QColor& colour)
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(6, int(row.height() * 0.9)));
    if (font != m_kept->font)
        m_kept->font = font;
    const QFontMetricsF metrics(m_kept->font);
    const qreal advance = metrics.horizontalAdvance(text);
    QImage& image = clearedTitleCanvas(m_kept->rowCanvas, (row * devicePixelRatio).toSize(), devicePixelRatio);
    if (advance <= 0)
        return image.copy();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(m_kept->font);
        painter.setPen(colour);
        const qreal baseline = (row.height() + metrics.ascent() - metrics.descent()) / 2;
        if (advance > row.width()) {
            painter.translate(0, baseline);
            painter.scale(row.width() / advance, 1);
            painter.drawText(QPointF(0, 0), text);
        } else {
            painter.drawText(QPointF((row.width() - advance) / 2, baseline), text);
        }
    }
    return image.copy();
}

QImage MenuBarTitleImage::rowText(qsizetype index, const QString& text, QSizeF row, qreal devicePixelRatio,
                                  const QColor& colour)
{
    if (m_kept->rows.size() <= index)
        m_kept->rows.resize(index + 1);
    QHash<Kept::RowKey, QImage>& drawn = m_kept->rows[index];
    Kept::RowKey key{text, colour.rgba(), row, devicePixelRatio};
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;
    if (drawn.size() >= 128)
        drawn.clear();
    return *drawn.insert(std::move(key), drawnRowText(text, row, devicePixelRatio, colour));
}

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
    const qsizetype rows = rowsShown(pieces.size(), size);
    if (rows == 0)
        return {};
    QImage& image = clearedTitleCanvas(m_kept->tileCanvas, size * devicePixelRatio, devicePixelRatio);
    {
        QPainter painter(&image);
        const qreal rowHeight = qreal(size.height()) / qreal(rows);
        for (qsizetype index = 0; index < rows; ++index) {
            const MenuBarTitle::Piece& piece = pieces.at(index);
            const QRectF row(0, qreal(index) * rowHeight, size.width(), rowHeight);
            if (piece.graph) {
                painter.setOpacity(0.45);
                painter.drawImage(row, graph(*piece.graph, size.width(), colour));
                painter.setOpacity(1);
            }
            painter.drawImage(row.topLeft(),
                              rowText(index, piece.text.trimmed(), row.size(), devicePixelRatio, colour));
        }
    }
    return image.copy();
}

} // namespace Features::MenuBar
