#include "UI/Panel/PanelMenuRow.h"

#include "UI/Panel/PanelColours.h"

#include <QPainter>

namespace UI {

namespace {
constexpr int menuRowPaddingX = 10;
constexpr int menuRowPaddingY = 5;
constexpr int menuRowSpacing = 8;
} // namespace

PanelMenuRow::PanelMenuRow(const QString& title, const std::optional<QString>& trailing, std::function<void()> action,
                           QWidget* parent)
    : QAbstractButton(parent)
    , m_trailing(trailing)
{
    setText(title);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QFont PanelMenuRow::rowFont() const
{
    QFont result = font();
    result.setPixelSize(13);
    return result;
}

QSize PanelMenuRow::sizeHint() const
{
    const QFontMetrics metrics(rowFont());
    int width = metrics.horizontalAdvance(text()) + 2 * menuRowPaddingX;
    if (m_trailing)
        width += menuRowSpacing + metrics.horizontalAdvance(*m_trailing);
    return {width, metrics.height() + 2 * menuRowPaddingY};
}

void PanelMenuRow::paintEvent(QPaintEvent*)
{
    const PanelColours colours = PanelColours::from(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovering) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PanelColours::withOpacity(colours.primary, 0.12));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    painter.setFont(rowFont());
    const QRect inside = rect().adjusted(menuRowPaddingX, menuRowPaddingY, -menuRowPaddingX, -menuRowPaddingY);
    int trailingWidth = 0;
    if (m_trailing) {
        trailingWidth = painter.fontMetrics().horizontalAdvance(*m_trailing);
        painter.setPen(colours.secondary);
        painter.drawText(inside, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, *m_trailing);
    }
    const QRect titleRect = inside.adjusted(0, 0, m_trailing ? -(trailingWidth + menuRowSpacing) : 0, 0);
    painter.setPen(colours.primary);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, titleRect.width()));
}

void PanelMenuRow::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PanelMenuRow::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace UI
