#include "UI/Panel/HoverRow.h"

#include "UI/Panel/PanelColours.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace UI {

HoverRow::HoverRow(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

void HoverRow::addHoverPart(QWidget* part)
{
    m_hoverParts.append(part);
    // Unhovered parts skip their paint events: cheaper than an opacity
    // effect, which draws each part into a picture of its own.
    part->installEventFilter(this);
    for (QWidget* child : part->findChildren<QWidget*>())
        child->installEventFilter(this);
    showHoverPart(part);
}

bool HoverRow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_hovering)
        return true;
    return QWidget::eventFilter(watched, event);
}

void HoverRow::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    for (const QPointer<QWidget>& part : std::as_const(m_hoverParts)) {
        if (part)
            showHoverPart(part);
    }
    update();
}

void HoverRow::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void HoverRow::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void HoverRow::paintEvent(QPaintEvent*)
{
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(plate, PanelColours::withOpacity(PanelColours::from(palette()).primary, 0.06));
}

void HoverRow::showHoverPart(QWidget* part) const
{
    part->setAttribute(Qt::WA_TransparentForMouseEvents, !m_hovering);
    part->update();
}

} // namespace UI
