#include "UI/Panel/ModuleBackground.h"

#include "UI/Panel/PanelColours.h"

#include <QPainter>

namespace UI {

ModuleBackground::ModuleBackground(QWidget* parent)
    : QWidget(parent)
{
}

void ModuleBackground::paint(QPainter& painter, const QRectF& rect, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PanelColours::withOpacity(PanelColours::from(palette).primary, 0.08));
    painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
    painter.restore();
}

void ModuleBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), palette());
}

} // namespace UI
