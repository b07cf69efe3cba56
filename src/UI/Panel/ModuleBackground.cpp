#include "UI/Panel/ModuleBackground.h"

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
    RoundedPlate{rect.size(), cornerRadius, PanelColours::withOpacity(PanelColours::from(palette).primary, 0.08), {}}
        .paint(painter, rect.topLeft());
}

void ModuleBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), palette());
}

} // namespace UI
