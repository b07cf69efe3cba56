#include "Features/Storage/UI/ActivityShareBar.h"

#include <QPainter>

#include <algorithm>

namespace Features::Storage {

ActivityShareBar::ActivityShareBar(qint64 part, qint64 whole, const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , m_part(part)
    , m_whole(whole)
    , m_colour(colour)
{
    setFixedHeight(6);
}

double ActivityShareBar::fillWidth(qint64 part, qint64 whole, double width)
{
    if (part < 1 || whole < 1)
        return 0;
    return std::max(4.0, width * double(part) / double(whole));
}

void ActivityShareBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.07f);
    const qreal radius = height() / 2.0;
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const double filled = fillWidth(m_part, m_whole, width());
    if (filled <= 0)
        return;
    painter.setBrush(m_colour);
    const QRectF part(layoutDirection() == Qt::LeftToRight ? 0 : width() - filled, 0, filled, height());
    painter.drawRoundedRect(part, radius, radius);
}

} // namespace Features::Storage
