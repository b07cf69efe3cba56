#include "Features/Hub/UI/HubTileButton.h"

#include "Features/Hub/HubTileTexts.h"
#include "UI/Kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::Hub {

HubTileButton::HubTileButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFixedSize(tileWidth, tileHeight);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
}

void HubTileButton::bind(const HubTile& tile, const QString& digit, bool selected)
{
    if (tile == m_tile && digit == m_digit && selected == m_selected)
        return;
    m_tile = tile;
    m_digit = digit;
    m_selected = selected;
    setChecked(selected);
    setText(tile.title);
    setToolTip(HubTileTexts::help(tile));
    setAccessibleName(tile.title);
    setAccessibleDescription(HubTileTexts::accessibilityValue(tile));
    update();
}

void HubTileButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = palette().color(QPalette::WindowText);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 16, 16);
    QColor fill = m_selected ? palette().color(QPalette::Highlight) : primary;
    if (!m_selected)
        fill.setAlphaF(0.07f);
    painter.fillPath(card, fill);

    const QColor text = m_selected ? QColor(Qt::white) : primary;
    QColor secondary = m_selected ? QColor(255, 255, 255, 204) : palette().color(QPalette::PlaceholderText);
    painter.setOpacity(m_tile.requirement ? 0.45 : 1.0);
    const QRect inner = rect().adjusted(6, 6, -6, -6);
    const QPixmap symbol = UI::Symbols::tinted(m_tile.symbol, text, 22, devicePixelRatioF());
    painter.drawPixmap(QRect(inner.center().x() - 11, inner.top() + 6, 22, 22), symbol);

    QFont titleFont = font();
    titleFont.setPixelSize(11);
    titleFont.setWeight(QFont::Medium);
    painter.setFont(titleFont);
    painter.setPen(text);
    const QRect titleRect(inner.left(), inner.top() + 33, inner.width(), 28);
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_tile.title);

    QFont smallFont = font();
    smallFont.setPixelSize(10);
    painter.setFont(smallFont);
    painter.setPen(secondary);
    const QString line = fontMetrics().elidedText(HubTileTexts::shortcutLine(m_tile), Qt::ElideRight, inner.width());
    painter.drawText(QRect(inner.left(), inner.bottom() - 14, inner.width(), 14), Qt::AlignCenter, line);

    painter.setOpacity(1.0);
    if (!m_digit.isEmpty()) {
        QFont digitFont = font();
        digitFont.setPixelSize(10);
        digitFont.setWeight(QFont::DemiBold);
        painter.setFont(digitFont);
        painter.setPen(m_selected ? QColor(255, 255, 255, 217) : palette().color(QPalette::PlaceholderText));
        painter.drawText(QRect(9, 7, 20, 14), Qt::AlignLeft | Qt::AlignTop, m_digit);
    }
}

} // namespace Features::Hub
