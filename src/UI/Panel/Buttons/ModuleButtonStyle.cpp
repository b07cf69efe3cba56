#include "UI/Panel/Buttons/ModuleButtonStyle.h"

#include <QPainter>

#include <algorithm>

namespace UI {

ModuleButtonStyle::ModuleButtonStyle(QObject* parent)
    : QGraphicsEffect(parent)
{
}

void ModuleButtonStyle::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    update();
}

QImage ModuleButtonStyle::darkened(const QImage& image, qreal amount)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Premultiplied: the step shrinks with the pixel's coverage.
            const int step = qRound(amount * alpha);
            line[x] = qRgba(std::max(0, qRed(pixel) - step), std::max(0, qGreen(pixel) - step),
                            std::max(0, qBlue(pixel) - step), alpha);
        }
    }
    return result;
}

void ModuleButtonStyle::draw(QPainter* painter)
{
    if (!m_pressed) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QImage pressed = darkened(source.toImage(), pressedDarkening);
    const QSizeF size = QSizeF(source.size()) / source.devicePixelRatio();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(QPointF(offset) + QPointF(size.width() / 2, size.height() / 2));
    painter->scale(pressedScale, pressedScale);
    painter->drawImage(QPointF(-size.width() / 2, -size.height() / 2), pressed);
    painter->restore();
}

} // namespace UI
