#pragma once

#include "Features/Storage/Space/FolderItem.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace Features::Storage {

// Where the Space map's tiles go: the 150 largest children each get a tile,
// the others share one rest tile, all laid out as a squarified treemap
// inside a margin. Pure; worked out afresh for every drawing.
class SpaceTreemapLayout {
public:
    static constexpr int tiledChildren = 150;
    static constexpr qreal margin = 6;
    static constexpr qreal gap = 3;
    static constexpr qreal labelMargin = 6;

    struct Tile {
        std::optional<FolderItem> child; // none for the rest tile
        QRectF rect; // in the view's coordinates, margin included

        // The tile as drawn: `gap` narrower and lower, centred, never negative.
        QRectF box() const;
        qreal cornerRadius() const;
        bool showsLabel() const;
        bool isRest() const { return !child.has_value(); }
    };

    struct Map {
        QList<Tile> tiles;
        int restCount = 0; // children without a tile of their own
        qint64 restBytes = 0;
    };

    static Map layout(const QList<FolderItem>& entries, const QSizeF& viewSize);
    // The tile under `point`; none where no tile lies.
    static std::optional<Tile> tileAt(const Map& map, const QPointF& point);

    static QString label(const FolderItem& child);
    static QString sizeText(qint64 bytes);
    static QString tooltip(const FolderItem& child);
    static QString restLabel(int count);
    static QString restTooltip(int count, qint64 bytes);
};

} // namespace Features::Storage
