#pragma once

#include "Features/Storage/Space/FolderItem.h"

#include <QColor>

class QPalette;

namespace Features::Storage {

// The colours that tell the Space page's folder kinds apart, shared by the
// map, the list of largest items, the legend and the inspector.
class SpaceKindColours {
public:
    // The map's tiles, the list's bars and the legend's swatches.
    static QColor colour(FolderKind kind);
    static qreal swatchOpacity(FolderKind kind);
    // The inspector's share bar: the accent colour for everything else.
    static QColor shareBarColour(FolderKind kind, const QPalette& palette);
    static QColor withOpacity(QColor colour, qreal opacity);
};

} // namespace Features::Storage
