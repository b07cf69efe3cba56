#pragma once

#include <QList>
#include <QRectF>

namespace Features::Storage {

// One tile of a treemap: which item it is, by its place in the sizes given,
// and where it lies.
struct TreemapTile {
    qsizetype item = 0;
    QRectF rect;

    bool operator==(const TreemapTile&) const = default;
};

// A squarified treemap: tiles whose areas follow the sizes and whose shapes
// stay close to squares. Pure; coordinates are neither rounded nor snapped.
class StorageTreemap {
public:
    // Largest first, equal sizes in their given order; items of no positive
    // size get no tile.
    static QList<TreemapTile> layout(const QList<qint64>& sizes, const QRectF& rect);
};

} // namespace Features::Storage
