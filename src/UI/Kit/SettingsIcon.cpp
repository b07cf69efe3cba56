#include "UI/Kit/SettingsIcon.h"

#include "UI/Kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace UI {

SettingsIcon::SettingsIcon(const QString& symbol, Core::Tint tint, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_tint(tint)
{
    setFixedSize(sizeHint());
}

void SettingsIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    square.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(square, Core::Tints::colour(m_tint));
    const QIcon icon = Symbols::icon(m_symbol);
    if (!icon.isNull())
        icon.paint(&painter, rect().adjusted(3, 3, -3, -3));
}

} // namespace UI
