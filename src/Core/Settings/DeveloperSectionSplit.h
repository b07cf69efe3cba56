#pragma once

#include "Core/Settings/Records/StoredSectionEntry.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

namespace Core {

class Defaults;
struct HubTilePreference;

// Older versions had one Developer section, stored as "servers". It became
// Dev Servers, AI Usage and Containers, and the hub and palette ids that
// opened it now open Dev Servers. Each step gives nothing when its input
// holds no old form, so the migration is a no-op once done and runs at every
// launch.
class DeveloperSectionSplit {
public:
    // "panel.servers" and "section.servers" to their Dev Servers ids.
    static const QMap<QString, QString>& renamedIDs();
    static const QString& renamedBindingTitle();

    // The three replacements, on when "servers" was on (Containers only with
    // Docker), put where the first "servers" stood; sections the list holds
    // already are not added again.
    static std::optional<QList<StoredSectionEntry>> split(const QList<StoredSectionEntry>& entries, bool dockerPresent);
    // The same over the stored JSON; nothing when it does not decode.
    static std::optional<QByteArray> split(const QByteArray& data, bool dockerPresent);
    // Old ids replaced and later repeats dropped; nothing when no id is old.
    static std::optional<QStringList> renamed(const QStringList& ids);
    static std::optional<QList<HubTilePreference>> renamedTiles(const QList<HubTilePreference>& tiles);
    // Action shortcut bindings as stored ("actionID", "shortcut", "title"):
    // a renamed binding is titled "Open Dev Servers"; its shortcut and any
    // other member stay as they are.
    static std::optional<QJsonArray> renamedBindings(const QJsonArray& bindings);

    // Applies every step to the stored section choice, favourites, hub tiles
    // and action shortcuts; a step whose input is missing or does not decode
    // does nothing.
    static void migrateStoredChoices(Defaults& defaults, bool dockerPresent);
};

} // namespace Core
