#include "UI/Kit/SettingsIcon.h"

#include "UI/Kit/Symbols.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace UI {

SettingsIcon::SettingsIcon(const QString& symbol, Core::Tint tint, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_tint(tint)
{
    setFixedSize(sizeHint());
}

void SettingsIcon::paint(QPainter& painter, const QRect& square, const QString& symbol, Core::Tint tint)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(square), 5, 5);
    painter.fillPath(rounded, Core::Tints::colour(tint));
    const QIcon icon = Symbols::icon(symbol);
    if (!icon.isNull())
        icon.paint(&painter, square.adjusted(3, 3, -3, -3));
}

QIcon SettingsIcon::icon(const QString& symbol, Core::Tint tint, int side)
{
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRect(0, 0, side, side), symbol, tint);
    painter.end();
    return QIcon(pixmap);
}

void SettingsIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), m_symbol, m_tint);
}

} // namespace UI
