#include "UI/Kit/DiskStyle.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace UI {

QColor DiskStyle::cardFill(const QPalette& palette)
{
    QColor fill = palette.color(QPalette::WindowText);
    fill.setAlphaF(0.045f);
    return fill;
}

void DiskStyle::paintPlate(QWidget& widget, qreal radius)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cardFill(widget.palette()));
    painter.drawRoundedRect(QRectF(widget.rect()), radius, radius);
}

} // namespace UI
