#pragma once

#include "Core/Settings/Records/PanelSection.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <chrono>
#include <optional>

namespace Shell {

// The home grid's drag of a tile: which tile is dragged, the provisional
// order of the shown tiles and where the pointer is, in the grid's own
// coordinates. The grid records every tile's frame, starts the drag at the
// gesture's first movement, moves it with the pointer and ends it when the
// button comes up; Escape and hiding the panel reset it. Each published
// value is assigned only when it changes. GUI thread only.
class PanelTileDrag : public QObject {
    Q_OBJECT
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit PanelTileDrag(QObject* parent = nullptr);

    const std::optional<Core::PanelSection>& dragging() const { return m_dragging; }
    const std::optional<QList<Core::PanelSection>>& order() const { return m_order; }
    QPointF location() const { return m_location; }
    // From the dragged tile's top left corner to where the drag started; the
    // floating tile is drawn at location minus grab.
    QPointF grab() const { return m_grab; }
    // When the last drag ended: a click this soon after is not a click.
    std::optional<TimePoint> lastEnded() const { return m_lastEnded; }
    bool isDragging() const { return m_dragging.has_value(); }

    void setFrame(Core::PanelSection section, const QRectF& frame) { m_frames.insert(section, frame); }
    const QHash<Core::PanelSection, QRectF>& frames() const { return m_frames; }

    // Does nothing while a drag is in progress or when the section is not
    // in the order.
    void begin(Core::PanelSection section, const QList<Core::PanelSection>& order, QPointF location, QPointF start);
    void move(QPointF location);
    // The new order, or nothing when the drag changed nothing.
    std::optional<QList<Core::PanelSection>> end(const QList<Core::PanelSection>& original, TimePoint endedAt);
    // Ends a drag without a new order.
    void reset(TimePoint endedAt);

    // The tile under a point: frames hold their top and left edges, not their
    // bottom and right ones, so a shared edge belongs to one tile.
    std::optional<Core::PanelSection> tileAt(QPointF point, Core::PanelSection except) const;

signals:
    void draggingChanged();
    void orderChanged();
    void locationChanged();

private:
    void setDragging(const std::optional<Core::PanelSection>& section);
    void setOrder(const std::optional<QList<Core::PanelSection>>& order);
    void setLocation(QPointF location);

    std::optional<Core::PanelSection> m_dragging;
    std::optional<QList<Core::PanelSection>> m_order;
    QPointF m_location;
    QPointF m_grab;
    QHash<Core::PanelSection, QRectF> m_frames;
    std::optional<TimePoint> m_lastEnded;
};

} // namespace Shell
