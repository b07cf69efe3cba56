#pragma once

#include "Features/Hub/HubTile.h"
#include "Shell/Hub/HubDestination.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Shell {
struct FavouriteEntry;
}

namespace Features::Hub {

// The hub's two lists as one opening shows them, with what opening a tile
// needs: the destinations by id and the favourite actions by their tile id.
struct HubTileLists {
    struct ActionRow {
        QString actionID;
        QString title;
    };
    // The shortcut bound to a palette action id, if any.
    using Binding = std::function<std::optional<Core::GlobalShortcut>(const QString& actionID)>;

    static const QString rowPrefix;

    QList<HubTile> favourites;
    // Every destination in registry order, then the favourite actions.
    QList<HubTile> all;
    QHash<QString, Shell::HubDestination> destinations;
    QHash<QString, ActionRow> rows;

    // Read afresh: requirements and shortcuts are what they are now.
    static HubTileLists build(const QList<Shell::HubDestination>& destinations,
                              const QList<Shell::FavouriteEntry>& favourites, const Binding& binding);
    static HubTile tile(const Shell::HubDestination& destination, const Binding& binding);
};

} // namespace Features::Hub
