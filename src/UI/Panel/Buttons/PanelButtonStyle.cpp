#include "UI/Panel/Buttons/PanelButtonStyle.h"

#include "UI/Panel/PanelColours.h"

#include <QFontMetrics>
#include <QPainter>

namespace UI {

namespace {
constexpr int panelButtonPaddingX = 10;
constexpr int panelButtonPaddingY = 4;
} // namespace

QFont PanelButtonStyle::font(QFont base)
{
    base.setPixelSize(11);
    base.setWeight(QFont::Medium);
    return base;
}

QSize PanelButtonStyle::sizeFor(const QString& text, const QFont& base)
{
    const QFontMetrics metrics(font(base));
    return {metrics.horizontalAdvance(text) + 2 * panelButtonPaddingX, metrics.height() + 2 * panelButtonPaddingY};
}

void PanelButtonStyle::paint(QPainter& painter, const QRectF& rect, const QString& text, const QPalette& palette,
                             bool pressed, bool enabled)
{
    const PanelColours colours = PanelColours::from(palette);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity(enabled));
    painter.setPen(Qt::NoPen);
    painter.setBrush(PanelColours::withOpacity(colours.primary, fillOpacity(pressed)));
    const qreal radius = rect.height() / 2;
    painter.drawRoundedRect(rect, radius, radius);
    painter.setPen(colours.primary);
    painter.setFont(font(painter.font()));
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace UI
