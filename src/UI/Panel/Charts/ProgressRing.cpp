#include "UI/Panel/Charts/ProgressRing.h"

#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Charts/RingArc.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace UI {

ProgressRing::ProgressRing(int side, qreal lineWidth, QWidget* parent)
    : QWidget(parent)
    , m_lineWidth(lineWidth)
{
    setFixedSize(side, side);
}

void ProgressRing::setProgress(double progress, const QColor& tint)
{
    const double clamped = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    if (clamped == m_progress && tint == m_tint)
        return;
    m_progress = clamped;
    m_tint = tint;
    update();
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = PanelColours::from(palette()).primary;
    const qreal side = std::min(width(), height());
    const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    RingArc::draw(painter, square, m_lineWidth, m_progress, PanelColours::withOpacity(primary, trackOpacity), m_tint);
}

} // namespace UI
