#include "UI/Monitor/MonitorBar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace UI {

MonitorBar::MonitorBar(double fraction, const QColor& tint, int slot, QWidget* parent)
    : QWidget(parent)
    , m_fraction(fraction)
    , m_tint(tint)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(slot);
}

double MonitorBar::fillWidth(double fraction, double trackWidth)
{
    if (std::isnan(fraction) || fraction <= 0)
        return 0;
    return trackWidth * std::min(fraction, 1.0);
}

void MonitorBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, (height() - barHeight) / 2.0, width(), barHeight);
    const qreal radius = barHeight / 2.0;
    QColor trackColour = palette().color(QPalette::WindowText);
    trackColour.setAlphaF(0.08f);
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, radius, radius);
    const double fill = fillWidth(m_fraction, track.width());
    if (fill <= 0)
        return;
    painter.setBrush(m_tint);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), fill, track.height()), radius, radius);
}

} // namespace UI
