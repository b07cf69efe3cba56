#include "Features/Storage/Space/SpaceTreemapLayout.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Storage/Space/StorageTreemap.h"

#include <algorithm>

namespace Features::Storage {

QRectF SpaceTreemapLayout::Tile::box() const
{
    const qreal width = std::max<qreal>(rect.width() - gap, 0);
    const qreal height = std::max<qreal>(rect.height() - gap, 0);
    return {rect.center().x() - width / 2, rect.center().y() - height / 2, width, height};
}

qreal SpaceTreemapLayout::Tile::cornerRadius() const
{
    return std::min<qreal>(6, std::min(rect.width(), rect.height()) / 4);
}

bool SpaceTreemapLayout::Tile::showsLabel() const
{
    return std::min(rect.width(), rect.height()) >= 44 && rect.width() >= 64;
}

SpaceTreemapLayout::Map SpaceTreemapLayout::layout(const QList<FolderItem>& entries, const QSizeF& viewSize)
{
    Map map;
    const qsizetype shown = std::min<qsizetype>(entries.size(), tiledChildren);
    if (entries.size() > tiledChildren) {
        map.restCount = int(entries.size() - tiledChildren);
        for (qsizetype index = tiledChildren; index < entries.size(); ++index)
            map.restBytes += entries.at(index).allocatedBytes;
    }

    // The rest tile is the last item, after the children shown.
    QList<qint64> sizes;
    sizes.reserve(shown + 1);
    for (qsizetype index = 0; index < shown; ++index)
        sizes.append(entries.at(index).allocatedBytes);
    if (map.restBytes > 0)
        sizes.append(map.restBytes);

    const QSizeF inner(std::max<qreal>(viewSize.width() - 2 * margin, 0), std::max<qreal>(viewSize.height() - 2 * margin, 0));
    for (const TreemapTile& tile : StorageTreemap::layout(sizes, QRectF(QPointF(0, 0), inner))) {
        const QRectF rect = tile.rect.translated(margin, margin);
        if (tile.item < shown)
            map.tiles.append({entries.at(tile.item), rect});
        else
            map.tiles.append({std::nullopt, rect});
    }
    return map;
}

std::optional<SpaceTreemapLayout::Tile> SpaceTreemapLayout::tileAt(const Map& map, const QPointF& point)
{
    for (const Tile& tile : map.tiles) {
        if (tile.rect.contains(point))
            return tile;
    }
    return std::nullopt;
}

QString SpaceTreemapLayout::label(const FolderItem& child)
{
    return child.path.section(u'/', -1);
}

QString SpaceTreemapLayout::sizeText(qint64 bytes)
{
    return Base::ByteFormatting::size(quint64(std::max<qint64>(bytes, 0)));
}

QString SpaceTreemapLayout::tooltip(const FolderItem& child)
{
    QString text = label(child) + QStringLiteral(", ") + sizeText(child.allocatedBytes);
    if (child.isDirectory)
        text += QStringLiteral(". Double-click to open.");
    return text;
}

QString SpaceTreemapLayout::restLabel(int count)
{
    return QString::number(count) + QStringLiteral(" smaller items");
}

QString SpaceTreemapLayout::restTooltip(int count, qint64 bytes)
{
    return QString::number(count) + QStringLiteral(" smaller items, ") + sizeText(bytes)
        + QStringLiteral(". The Largest view lists them.");
}

} // namespace Features::Storage
