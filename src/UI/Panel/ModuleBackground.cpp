#include "UI/Panel/ModuleBackground.h"

#include "UI/Panel/PanelColours.h"
#include "UI/Panel/RoundedPlate.h"

#include <QEvent>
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

void ModuleBackground::drawOnPlate(QPainter&) const
{
}

void ModuleBackground::forgetDrawing()
{
    m_drawn = QPixmap();
    update();
}

void ModuleBackground::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        m_drawn = QPixmap();
    QWidget::changeEvent(event);
}

void ModuleBackground::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (m_drawn.isNull() || m_drawn.deviceIndependentSize() != QSizeF(size()) || m_drawn.devicePixelRatio() != ratio) {
        m_drawn = QPixmap(size() * ratio);
        m_drawn.setDevicePixelRatio(ratio);
        m_drawn.fill(Qt::transparent);
        QPainter painter(&m_drawn);
        paint(painter, QRectF(rect()), palette());
        drawOnPlate(painter);
    }
    QPainter(this).drawPixmap(0, 0, m_drawn);
}

} // namespace UI
