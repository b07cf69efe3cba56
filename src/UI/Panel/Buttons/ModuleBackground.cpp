#include "UI/Panel/Buttons/ModuleBackground.h"

#include "UI/Panel/PanelColours.h"
#include "UI/Panel/RoundedPlate.h"

#include <QPainter>

namespace UI {

ModuleBackground::ModuleBackground(QWidget* parent)
    : QWidget(parent)
{
}

void ModuleBackground::paint(QPainter& painter, const QRectF& rect, const QPalette& palette)
{
    RoundedPlate{rect.size(), cornerRadius, PanelColours::withOpacity(PanelColours::from(palette).primary, 0.08), {}, {}}
        .paint(painter, rect.topLeft());
}

void ModuleBackground::drawOnPlate(QPainter&) const
{
}

void ModuleBackground::forgetDrawing()
{
    m_drawing.forget();
    update();
}

void ModuleBackground::changeEvent(QEvent* event)
{
    m_drawing.follow(event);
    QWidget::changeEvent(event);
}

void ModuleBackground::paintEvent(QPaintEvent*)
{
    m_drawing.paint(*this, [this](QPainter& painter) {
        paint(painter, QRectF(rect()), palette());
        drawOnPlate(painter);
    });
}

} // namespace UI
