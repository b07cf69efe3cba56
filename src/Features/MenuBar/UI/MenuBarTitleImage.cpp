#include "Features/MenuBar/UI/MenuBarTitleImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace Features::MenuBar {

namespace {

constexpr int titleFontPixels = 13;
constexpr int graphGap = 4;

QFont titleFont()
{
    QFont font;
    font.setPixelSize(titleFontPixels);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// One piece's text, shaped and drawn once: most readouts read the same from
// one second to the next, and only the one that changed is drawn again.
QImage textRun(const QString& text, const QColor& colour, int height)
{
    static QHash<QString, QImage> drawn;
    const QString key = QString::number(colour.rgba(), 16) + u':' + QString::number(height) + u':' + text;
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;
    const QFont font = titleFont();
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(text);
    if (advance <= 0)
        return {};
    QImage image(advance, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(0, (height + metrics.ascent() - metrics.descent()) / 2), text);
    painter.end();
    if (drawn.size() >= 128)
        drawn.clear();
    drawn.insert(key, image);
    return image;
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

QImage MenuBarTitleImage::strip(const QList<MenuBarTitle::Piece>& pieces, int height, const QColor& colour)
{
    if (pieces.isEmpty())
        return {};
    const QFontMetrics metrics(titleFont());
    const int space = metrics.horizontalAdvance(u' ');
    const int graphWidth = int(MenuBarTitle::graphWidth);
    QList<QImage> texts;
    texts.reserve(pieces.size());
    int width = space;
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            width += 2 * space;
        if (pieces[index].graph)
            width += graphWidth + graphGap;
        texts.append(textRun(pieces[index].text, colour, height));
        width += texts.last().width();
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const int baseline = (height + metrics.ascent() - metrics.descent()) / 2;
    int x = space;
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            x += 2 * space;
        if (const auto& samples = pieces[index].graph) {
            // The graph sits two units below the text's baseline.
            painter.drawImage(QPoint(x, baseline + 2 - int(MenuBarTitle::graphHeight)), graph(*samples, graphWidth, colour));
            x += graphWidth + graphGap;
        }
        painter.drawImage(QPoint(x, 0), texts.at(index));
        x += texts.at(index).width();
    }
    return image;
}

} // namespace Features::MenuBar
