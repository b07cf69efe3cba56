#pragma once

#include <QJsonArray>
#include <QMap>
#include <QStringList>

#include <optional>

namespace Platform {
class UserDefaults;
}

namespace Shell {

// Stored references to settings panes that were split are renamed to the
// panes that now hold their settings ("settings.Tools" to "settings.Shelf
// and Scratchpad", "settings.Power" to "settings.Keep Awake"), wherever the
// person may have kept them: favourites, the palette's history, shortcuts
// bound to palette actions and the radial menu's wedges. Each renaming gives
// nothing when no id changes, so running it again writes nothing.
class SettingsPaneMigration {
public:
    // Old raw value to new.
    static const QMap<QString, QString>& renamedPanes();
    // The id renamed when it opens a split pane (exact letter case); any
    // other id unchanged.
    static QString renamedID(const QString& id);

    // Repeats after renaming are dropped, the first kept.
    static std::optional<QStringList> renamed(const QStringList& ids);
    // Two uses landing on one id keep the later time.
    static std::optional<QMap<QString, double>> renamedHistory(const QMap<QString, double>& history);
    // Records {actionID, title, ...} as stored: a renamed record takes the
    // new id and "<pane> settings" as its title; with `dropRepeats` a later
    // record of an id already seen is dropped, else every slot (and every
    // null, an empty slot) keeps its place.
    static std::optional<QJsonArray> renamedRecords(const QJsonArray& records, bool dropRepeats);

    // Reads, renames and writes back the four stores; a store that is
    // missing or does not decode is left exactly as it is. The names of
    // the stores rewritten.
    static QStringList migrateStoredIDs(Platform::UserDefaults& store);
};

} // namespace Shell
