#include "Shell/Panel/PanelTileDrag.h"

#include "Shell/Panel/PanelTileOrder.h"

namespace Shell {

namespace {

bool holdsPoint(const QRectF& frame, QPointF point)
{
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top()
           && point.y() < frame.bottom();
}

} // namespace

PanelTileDrag::PanelTileDrag(QObject* parent)
    : QObject(parent)
{
}

void PanelTileDrag::begin(Core::PanelSection section, const QList<Core::PanelSection>& order, QPointF location,
                          QPointF start)
{
    if (m_dragging || !order.contains(section))
        return;
    m_grab = start - m_frames.value(section).topLeft();
    setDragging(section);
    setOrder(order);
    setLocation(location);
}

void PanelTileDrag::move(QPointF location)
{
    if (!m_dragging || !m_order)
        return;
    setLocation(location);
    const std::optional<Core::PanelSection> target = tileAt(location, *m_dragging);
    if (!target || !m_order->contains(*target))
        return;
    setOrder(PanelTileOrder::moving(*m_dragging, *target, *m_order));
}

std::optional<QList<Core::PanelSection>> PanelTileDrag::end(const QList<Core::PanelSection>& original,
                                                            TimePoint endedAt)
{
    std::optional<QList<Core::PanelSection>> changed;
    if (m_dragging && m_order && *m_order != original)
        changed = m_order;
    reset(endedAt);
    return changed;
}

void PanelTileDrag::reset(TimePoint endedAt)
{
    setDragging(std::nullopt);
    setOrder(std::nullopt);
    m_grab = QPointF();
    m_lastEnded = endedAt;
}

std::optional<Core::PanelSection> PanelTileDrag::tileAt(QPointF point, Core::PanelSection except) const
{
    for (auto frame = m_frames.cbegin(); frame != m_frames.cend(); ++frame) {
        if (frame.key() != except && holdsPoint(frame.value(), point))
            return frame.key();
    }
    return std::nullopt;
}

void PanelTileDrag::setDragging(const std::optional<Core::PanelSection>& section)
{
    if (m_dragging == section)
        return;
    m_dragging = section;
    emit draggingChanged();
}

void PanelTileDrag::setOrder(const std::optional<QList<Core::PanelSection>>& order)
{
    if (m_order == order)
        return;
    m_order = order;
    emit orderChanged();
}

void PanelTileDrag::setLocation(QPointF location)
{
    if (m_location == location)
        return;
    m_location = location;
    emit locationChanged();
}

} // namespace Shell
