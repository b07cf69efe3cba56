#include "Features/Storage/UI/SpaceTreemapAccessible.h"

#include "Features/Storage/Space/SpaceTreemapLayout.h"
#include "Features/Storage/UI/SpaceTreemap.h"

#include <QPointer>

namespace Features::Storage {

namespace {

QList<SpaceTreemapLayout::Tile> childTilesOf(const SpaceTreemap* map)
{
    QList<SpaceTreemapLayout::Tile> tiles;
    if (!map)
        return tiles;
    for (const SpaceTreemapLayout::Tile& tile : SpaceTreemapLayout::layout(map->entries(), map->size()).tiles) {
        if (!tile.isRest())
            tiles.append(tile);
    }
    return tiles;
}

std::optional<SpaceTreemapLayout::Tile> childTileOf(const SpaceTreemap* map, const QString& path)
{
    for (const SpaceTreemapLayout::Tile& tile : childTilesOf(map)) {
        if (tile.child->path == path)
            return tile;
    }
    return std::nullopt;
}

// One tile of a child; it answers only while that child still has a tile.
class SpaceTileAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SpaceTileAccessible(SpaceTreemap* map, QString path)
        : m_map(map)
        , m_path(std::move(path))
    {
    }

    bool isValid() const override { return childTileOf(m_map, m_path).has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_map ? m_map->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return m_map ? QAccessible::queryAccessibleInterface(m_map) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        const auto tile = childTileOf(m_map, m_path);
        if (!tile)
            return {};
        if (kind == QAccessible::Name)
            return SpaceTreemapLayout::label(*tile->child) + QStringLiteral(", ")
                + SpaceTreemapLayout::sizeText(tile->child->allocatedBytes);
        if (kind == QAccessible::Help)
            return SpaceTreemapLayout::tooltip(*tile->child);
        return {};
    }

    QRect rect() const override
    {
        const auto tile = childTileOf(m_map, m_path);
        if (!tile)
            return {};
        return QRect(m_map->mapToGlobal(tile->rect.topLeft().toPoint()), tile->rect.size().toSize());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.selected = m_map && m_map->selection() == m_path;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), SpaceTreemapAccessible::openAction()}; }
    QString localizedActionDescription(const QString& name) const override
    {
        return name == pressAction() ? QStringLiteral("Select") : name;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        const auto tile = childTileOf(m_map, m_path);
        if (!tile)
            return;
        if (name == pressAction())
            emit m_map->selectionRequested(m_path);
        else if (name == SpaceTreemapAccessible::openAction())
            emit m_map->openRequested(*tile->child);
    }

private:
    QPointer<SpaceTreemap> m_map;
    QString m_path;
};

QAccessibleInterface* spaceTreemapFactory(const QString& className, QObject* object)
{
    if (auto* map = qobject_cast<SpaceTreemap*>(object); map && className == QLatin1String(SpaceTreemap::staticMetaObject.className()))
        return new SpaceTreemapAccessible(map);
    return nullptr;
}

} // namespace

SpaceTreemapAccessible::SpaceTreemapAccessible(SpaceTreemap* map)
    : QAccessibleWidget(map, QAccessible::Grouping)
{
}

SpaceTreemapAccessible::~SpaceTreemapAccessible()
{
    for (QAccessible::Id id : std::as_const(m_tiles))
        QAccessible::deleteAccessibleInterface(id);
}

void SpaceTreemapAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(spaceTreemapFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

int SpaceTreemapAccessible::childCount() const
{
    return int(childTilesOf(map()).size());
}

QAccessibleInterface* SpaceTreemapAccessible::child(int index) const
{
    const QString path = pathAt(index);
    if (path.isEmpty())
        return nullptr;
    if (const auto known = m_tiles.constFind(path); known != m_tiles.cend())
        return QAccessible::accessibleInterface(*known);
    auto* tile = new SpaceTileAccessible(map(), path);
    m_tiles.insert(path, QAccessible::registerAccessibleInterface(tile));
    return tile;
}

int SpaceTreemapAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QList<SpaceTreemapLayout::Tile> tiles = childTilesOf(map());
    for (int index = 0; index < tiles.size(); ++index) {
        if (const auto known = m_tiles.constFind(tiles.at(index).child->path);
            known != m_tiles.cend() && QAccessible::accessibleInterface(*known) == child)
            return index;
    }
    return -1;
}

QAccessibleInterface* SpaceTreemapAccessible::childAt(int x, int y) const
{
    const QPoint local = map()->mapFromGlobal(QPoint(x, y));
    const QList<SpaceTreemapLayout::Tile> tiles = childTilesOf(map());
    for (int index = 0; index < tiles.size(); ++index) {
        if (tiles.at(index).rect.contains(local))
            return child(index);
    }
    return nullptr;
}

QString SpaceTreemapAccessible::openAction()
{
    return QStringLiteral("Open");
}

SpaceTreemap* SpaceTreemapAccessible::map() const
{
    return static_cast<SpaceTreemap*>(widget());
}

QString SpaceTreemapAccessible::pathAt(int index) const
{
    const QList<SpaceTreemapLayout::Tile> tiles = childTilesOf(map());
    return index >= 0 && index < tiles.size() ? tiles.at(index).child->path : QString();
}

} // namespace Features::Storage
