#pragma once

#include <QPointF>
#include <QUuid>

#include <optional>

namespace Features::Shelf {

// What the mouse does on a tile: a press may still become a click (on
// release, by the release's modifiers) or a drag (a move of more than 3 px);
// the second press of a double click opens and does neither.
class ShelfTileGesture {
public:
    enum class Outcome { nothing, open, startDrag, click };

    static constexpr double dragDistance = 3;
    // The top-left square that reaches the remove button.
    static constexpr int removeCorner = 20;

    Outcome press(const QUuid& tile, QPointF at, int clickCount);
    Outcome move(QPointF at);
    Outcome release();
    // The tile the pending press is on.
    std::optional<QUuid> pressedTile() const { return m_tile; }
    bool isPending() const { return m_pressedAt.has_value(); }

    // How far the picture of the i-th dragged item is moved right and down.
    static int fanOffset(qsizetype index) { return int(std::min<qsizetype>(index, 6) * 6); }
    static bool isInRemoveCorner(QPointF inTile) { return inTile.x() < removeCorner && inTile.y() < removeCorner; }

private:
    std::optional<QPointF> m_pressedAt;
    std::optional<QUuid> m_tile;
};

} // namespace Features::Shelf
