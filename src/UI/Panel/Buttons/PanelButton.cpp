#include "UI/Panel/Buttons/PanelButton.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/Buttons/PanelButtonStyle.h"
#include "UI/Panel/PanelColours.h"

#include <QPainter>

namespace UI {

PanelButton::PanelButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

namespace {
constexpr int panelSymbolSize = 11;
constexpr int panelSymbolGap = 4;
} // namespace

void PanelButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

QSize PanelButton::sizeHint() const
{
    QSize size = PanelButtonStyle::sizeFor(text(), font());
    if (!m_symbol.isEmpty())
        size.rwidth() += panelSymbolSize + panelSymbolGap;
    return size;
}

void PanelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_symbol.isEmpty()) {
        PanelButtonStyle::paint(painter, QRectF(rect()), text(), palette(), isDown(), isEnabled());
        return;
    }
    // The bezel alone, then the symbol and the text centred together on it.
    PanelButtonStyle::paint(painter, QRectF(rect()), QString(), palette(), isDown(), isEnabled());
    const QFont textFont = PanelButtonStyle::font(font());
    const int textWidth = QFontMetrics(textFont).horizontalAdvance(text());
    const qreal left = (width() - (panelSymbolSize + panelSymbolGap + textWidth)) / 2.0;
    const QColor colour = PanelColours::from(palette()).primary;
    painter.setOpacity(PanelButtonStyle::opacity(isEnabled()));
    painter.drawPixmap(QRectF(left, (height() - panelSymbolSize) / 2.0, panelSymbolSize, panelSymbolSize),
                       Symbols::tinted(m_symbol, colour, panelSymbolSize, devicePixelRatioF()), QRectF());
    painter.setPen(colour);
    painter.setFont(textFont);
    painter.drawText(QRectF(left + panelSymbolSize + panelSymbolGap, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

} // namespace UI
