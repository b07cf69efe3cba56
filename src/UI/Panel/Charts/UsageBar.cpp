#include "UI/Panel/Charts/UsageBar.h"

#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelGeometry.h"

#include <QPainter>

namespace UI {

UsageBar::UsageBar(double value, const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_colour(colour)
{
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void UsageBar::setReading(double value, const QColor& colour)
{
    m_value = value;
    m_colour = colour;
    update();
}

void UsageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = barHeight / 2.0;
    painter.setBrush(PanelColours::from(palette()).quaternary);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    if (const double fill = PanelGeometry::usageBarFill(m_value, width()); fill > 0) {
        painter.setBrush(m_colour);
        painter.drawRoundedRect(QRectF(0, 0, fill, barHeight), radius, radius);
    }
}

} // namespace UI
