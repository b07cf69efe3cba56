#include "Shell/Favourites/FavouritesStore.h"

#include "Shell/Palette/PaletteActionIDs.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Shell/Favourites/FavouriteList.h"
#include "Shell/Hub/HubRegistry.h"

#include <QHash>

#include <algorithm>

namespace Shell {

namespace ActionIDs = Shell::PaletteActionIDs;

namespace {

constexpr int seedLength = 15;

const QStringList builtInSeedTiles{
    QString::fromLatin1(ActionIDs::toolClipboard),   QString::fromLatin1(ActionIDs::toolCaptureArea),
    QString::fromLatin1(ActionIDs::toolScreenText),  QString::fromLatin1(ActionIDs::toolColour),
    QString::fromLatin1(ActionIDs::toolScratchpad),  QString::fromLatin1(ActionIDs::toolShelf),
    QString::fromLatin1(ActionIDs::windowStorage),   QString::fromLatin1(ActionIDs::windowProcesses),
    QString::fromLatin1(ActionIDs::windowSystem),
};

// By favourite id; the first destination of each id counts.
QHash<QString, HubDestination> destinationsByFavouriteId(const QList<HubDestination>& destinations)
{
    QHash<QString, HubDestination> keyed;
    for (const HubDestination& destination : destinations) {
        if (const auto id = FavouritesStore::favouriteId(destination); id && !keyed.contains(*id))
            keyed.insert(*id, destination);
    }
    return keyed;
}

QStringList enabledTiles(const HubRegistry& hub)
{
    QStringList ids;
    for (const Core::HubTilePreference& tile : hub.preferences()) {
        if (tile.isEnabled)
            ids.append(tile.id);
    }
    return ids;
}

} // namespace

FavouritesStore::FavouritesStore(const HubRegistry& hub, Core::Defaults& defaults, Catalogue catalogue, Save save,
                                 QObject* parent)
    : QObject(parent)
    , m_hub(hub)
    , m_catalogue(std::move(catalogue))
    , m_save(save ? std::move(save) : [&defaults](const QStringList& ids) { defaults.setFavouriteIds(ids); })
{
    if (const auto stored = defaults.favouriteIds()) {
        m_ids = FavouriteList::cleaned(*stored);
        return;
    }
    m_ids = FavouriteList::cleaned(seedFromHub(hub, true));
    m_save(m_ids);
}

FavouritesStore::~FavouritesStore() = default;

void FavouritesStore::add(const QString& id)
{
    if (!m_ids.contains(id))
        commit(m_ids + QStringList{id});
}

void FavouritesStore::commit(const QStringList& ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    emit idsChanged(m_ids);
    m_save(m_ids);
}

QList<FavouriteEntry> FavouritesStore::entries(const QStringList& ids) const
{
    return entries(ids, m_hub.all(), m_catalogue);
}

QList<FavouriteEntry> FavouritesStore::entries(const QStringList& ids, const QList<HubDestination>& destinations,
                                               const Catalogue& catalogue)
{
    const QHash<QString, HubDestination> keyed = destinationsByFavouriteId(destinations);
    QHash<QString, PaletteActionSummary> actions;
    const bool needsActions = std::any_of(ids.cbegin(), ids.cend(), [&](const QString& id) { return !keyed.contains(id); });
    if (needsActions && catalogue) {
        for (const PaletteActionSummary& action : catalogue()) {
            if (!actions.contains(action.id))
                actions.insert(action.id, action);
        }
    }
    QList<FavouriteEntry> result;
    for (const QString& id : ids) {
        if (const auto destination = keyed.constFind(id); destination != keyed.cend())
            result.append({id, destination->title, destination->symbol, std::nullopt, destination->requirement(),
                           *destination});
        else if (const auto action = actions.constFind(id); action != actions.cend())
            result.append({id, action->title, action->symbol, action->iconPath, action->requirement, std::nullopt});
    }
    return result;
}

QStringList FavouritesStore::seedFromHub(const HubRegistry& hub, bool useSavedTiles)
{
    const QList<HubDestination> destinations = hub.all();
    QHash<QString, HubDestination> byId;
    for (const HubDestination& destination : destinations) {
        if (!byId.contains(destination.id))
            byId.insert(destination.id, destination);
    }
    QStringList tiles = useSavedTiles && hub.hasStoredPreferences() ? enabledTiles(hub) : builtInSeedTiles;
    tiles.removeIf([](const QString& id) { return leftOutOfTheSeed().contains(id); });
    QStringList seed;
    for (const QString& id : tiles.mid(0, seedLength)) {
        const auto destination = byId.constFind(id);
        if (destination == byId.cend())
            continue;
        if (const auto key = favouriteId(*destination))
            seed.append(*key);
    }
    return seed;
}

std::optional<QString> FavouritesStore::favouriteId(const HubDestination& destination)
{
    if (destination.existingPaletteID)
        return destination.existingPaletteID;
    if (!destination.dedicated)
        return QStringLiteral("hub.") + destination.id;
    return std::nullopt;
}

const QSet<QString>& FavouritesStore::leftOutOfTheSeed()
{
    static const QSet<QString> ids{QString::fromLatin1(ActionIDs::toolPalette),
                                   QString::fromLatin1(ActionIDs::toolRadial)};
    return ids;
}

} // namespace Shell
