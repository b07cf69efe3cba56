#include "UI/Panel/Buttons/PanelMenuRow.h"

#include "UI/Panel/PanelColours.h"

#include <QEvent>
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
    QPainter painter(this);
    if (m_hovering) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PanelColours::withOpacity(PanelColours::from(palette()).primary, 0.12));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const qreal ratio = devicePixelRatioF();
    if (m_lines.isNull() || m_linesTitle != text() || m_lines.deviceIndependentSize() != QSizeF(size())
        || m_lines.devicePixelRatio() != ratio) {
        m_lines = drawnLines(ratio);
        m_linesTitle = text();
    }
    painter.drawPixmap(0, 0, m_lines);
}

QPixmap PanelMenuRow::drawnLines(qreal devicePixelRatio) const
{
    QPixmap lines(size() * devicePixelRatio);
    lines.setDevicePixelRatio(devicePixelRatio);
    lines.fill(Qt::transparent);
    const PanelColours colours = PanelColours::from(palette());
    QPainter painter(&lines);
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
    return lines;
}

void PanelMenuRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        m_lines = QPixmap();
    QAbstractButton::changeEvent(event);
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
