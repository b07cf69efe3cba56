#include "Features/Shelf/ShelfTileGesture.h"

#include <QLineF>

namespace Features::Shelf {

ShelfTileGesture::Outcome ShelfTileGesture::press(const QUuid& tile, QPointF at, int clickCount)
{
    m_tile = tile;
    if (clickCount == 2) {
        m_pressedAt.reset();
        return Outcome::open;
    }
    m_pressedAt = at;
    return Outcome::nothing;
}

ShelfTileGesture::Outcome ShelfTileGesture::move(QPointF at)
{
    if (!m_pressedAt || QLineF(*m_pressedAt, at).length() <= dragDistance)
        return Outcome::nothing;
    m_pressedAt.reset();
    return Outcome::startDrag;
}

ShelfTileGesture::Outcome ShelfTileGesture::release()
{
    if (!m_pressedAt)
        return Outcome::nothing;
    m_pressedAt.reset();
    return Outcome::click;
}

} // namespace Features::Shelf
