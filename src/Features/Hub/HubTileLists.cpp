#include "Features/Hub/HubTileLists.h"

#include "Shell/Favourites/FavouriteEntry.h"

namespace Features::Hub {

const QString HubTileLists::rowPrefix = QStringLiteral("row:");

namespace {

std::optional<QString> hubShortcutText(const std::optional<Core::GlobalShortcut>& shortcut)
{
    if (!shortcut)
        return std::nullopt;
    return shortcut->displayString();
}

} // namespace

HubTile HubTileLists::tile(const Shell::HubDestination& destination, const Binding& binding)
{
    HubTile tile{destination.id, destination.title, destination.symbol, destination.keywords, {}, {}, {}};
    tile.requirement = destination.requirement ? destination.requirement() : std::nullopt;
    if (tile.requirement && destination.fix)
        tile.fixTitle = destination.fix->title;
    if (destination.dedicated) {
        tile.shortcut = hubShortcutText(destination.dedicated->read ? destination.dedicated->read() : std::nullopt);
    } else if (binding) {
        const QString paletteID = destination.existingPaletteID.value_or(QStringLiteral("hub.") + destination.id);
        tile.shortcut = hubShortcutText(binding(paletteID));
    }
    return tile;
}

HubTileLists HubTileLists::build(const QList<Shell::HubDestination>& destinations,
                                 const QList<Shell::FavouriteEntry>& favourites, const Binding& binding)
{
    HubTileLists lists;
    for (const Shell::HubDestination& destination : destinations) {
        if (!lists.destinations.contains(destination.id))
            lists.destinations.insert(destination.id, destination);
        lists.all.append(tile(destination, binding));
    }
    QList<HubTile> actionRows;
    for (const Shell::FavouriteEntry& entry : favourites) {
        if (entry.destination) {
            lists.favourites.append(tile(*entry.destination, binding));
            continue;
        }
        HubTile row{rowPrefix + entry.id, entry.title, entry.symbol, {}, {}, entry.requirement, std::nullopt};
        row.shortcut = hubShortcutText(binding ? binding(entry.id) : std::nullopt);
        lists.rows.insert(row.id, ActionRow{entry.id, entry.title});
        lists.favourites.append(row);
        actionRows.append(row);
    }
    lists.all.append(actionRows);
    return lists;
}

} // namespace Features::Hub
