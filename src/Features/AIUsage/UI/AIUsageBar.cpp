#include "Features/AIUsage/UI/AIUsageBar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Features::AIUsage {

AIUsageBar::AIUsageBar(Direction direction, double fraction, const QColor& fill, QWidget* parent)
    : QWidget(parent)
    , m_direction(direction)
    , m_fraction(std::clamp(fraction, 0.0, 1.0))
    , m_fill(fill)
{
    if (direction == Direction::horizontal)
        setFixedHeight(6);
}

void AIUsageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF whole = rect();
    if (m_direction == Direction::horizontal) {
        QColor track = palette().color(QPalette::WindowText);
        track.setAlphaF(0.1f);
        painter.setBrush(track);
        painter.drawRoundedRect(whole, whole.height() / 2, whole.height() / 2);
        if (m_fraction > 0) {
            painter.setBrush(m_fill);
            const QRectF filled(whole.left(), whole.top(), whole.width() * m_fraction, whole.height());
            painter.drawRoundedRect(filled, whole.height() / 2, whole.height() / 2);
        }
        return;
    }
    painter.setBrush(m_fill);
    painter.drawRoundedRect(whole, 3, 3);
}

} // namespace Features::AIUsage
