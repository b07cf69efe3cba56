#pragma once

#include "Shell/Favourites/FavouriteEntry.h"
#include "Shell/Favourites/PaletteActionSummary.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace Core {
class Defaults;
}

namespace Shell {

class HubRegistry;
struct HubDestination;

// The person's one ordered list of favourites, shared by the palette, the
// hub, the radial menu and the hub's settings. A favourite is a palette
// action's id or, for a hub destination without one, "hub." and the
// destination's id. Every change goes through commit: published first, then
// saved. GUI thread only.
class FavouritesStore : public QObject {
    Q_OBJECT
public:
    using Save = std::function<void(const QStringList& ids)>;
    using Catalogue = std::function<QList<PaletteActionSummary>()>;

    // Loads the stored list, cleaned; when none is stored, takes the first
    // list from the hub's tiles and saves it at once. Without `save` the list
    // is kept under "favourites.ids".
    FavouritesStore(const HubRegistry& hub, Core::Defaults& defaults, Catalogue catalogue, Save save = {},
                    QObject* parent = nullptr);
    ~FavouritesStore() override;

    const QStringList& ids() const { return m_ids; }
    // Appends an id the list does not hold yet.
    void add(const QString& id);
    // Replaces the list; an equal list changes and saves nothing.
    void commit(const QStringList& ids);
    // The entries the ids show, from the hub and from this store's catalogue.
    QList<FavouriteEntry> entries(const QStringList& ids) const;

    // Destinations first, then palette actions; ids that match neither show
    // nothing. The catalogue is asked once, and only when a destination
    // does not answer every id.
    static QList<FavouriteEntry> entries(const QStringList& ids, const QList<HubDestination>& destinations,
                                         const Catalogue& catalogue);
    // The first list: the hub's enabled tiles when asked to use them and
    // some are stored, else a built-in list; at most fifteen, by their
    // favourite ids.
    static QStringList seedFromHub(const HubRegistry& hub, bool useSavedTiles);
    // The id a destination is a favourite by: its palette action's, else
    // "hub." and its own unless it has a dedicated shortcut.
    static std::optional<QString> favouriteId(const HubDestination& destination);
    // The palette and the radial menu do not list themselves.
    static const QSet<QString>& leftOutOfTheSeed();

signals:
    void idsChanged(const QStringList& ids);

private:
    const HubRegistry& m_hub;
    Catalogue m_catalogue;
    Save m_save;
    QStringList m_ids;
};

} // namespace Shell
