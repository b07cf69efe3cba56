#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace Features::Storage {

// One tile of a treemap: the item's id and where it lies.
struct TreemapTile {
    QString id;
    QRectF rect;

    bool operator==(const TreemapTile&) const = default;
};

// A squarified treemap: tiles whose areas follow the sizes and whose shapes
// stay close to squares. Pure; coordinates are neither rounded nor snapped.
class StorageTreemap {
public:
    struct Item {
        QString id;
        qint64 bytes = 0;
    };

    // Largest first; items of no positive size get no tile.
    static QList<TreemapTile> layout(const QList<Item>& items, const QRectF& rect);
};

} // namespace Features::Storage
