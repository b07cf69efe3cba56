#include "UI/Controls/ControlSymbolPlate.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"

#include <QPainter>
#include <QPainterPath>

namespace UI {

ControlSymbolPlate::ControlSymbolPlate(const QString& symbol, bool on, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_on(!on)
{
    setFixedSize(30, 30);
    setOn(on);
}

void ControlSymbolPlate::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    const PanelColours colours = PanelColours::from(palette());
    m_pixmap = Symbols::tinted(m_symbol, on ? colours.accent : colours.secondary, 13, devicePixelRatioF());
    update();
}

void ControlSymbolPlate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 7, 7);
    painter.fillPath(plate, PanelColours::withOpacity(PanelColours::from(palette()).quaternary, 0.4));
    const QSizeF size = m_pixmap.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), m_pixmap);
}

} // namespace UI
