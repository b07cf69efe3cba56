#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QDateTime;

namespace Platform {
class UserDefaults;
}

namespace Core {

// Named here only; callers that use a value include its header.
struct AudioPriorityEntry;
struct GlobalShortcut;
struct HubTilePreference;
struct PanelSectionPreference;
class SettingsRules;

// The typed settings of the application over the user defaults, read and
// written by the rules of SettingsRules, which a feature's own settings view
// shares over the same store. Every
// accessor carries its own default and clamp: an absent key, or one holding
// another kind of value, reads as that default; getters never fail. Records
// are stored as compact JSON data; lists and maps of plain values as arrays
// and dictionaries. Safe for use from any thread.
class Defaults {
public:
    explicit Defaults(Platform::UserDefaults& store);
    ~Defaults();
    Defaults(const Defaults&) = delete;
    Defaults& operator=(const Defaults&) = delete;

    Platform::UserDefaults& store() const { return m_store; }
    // The reading rules over the same store, through which each feature's
    // declared settings are read and written.
    SettingsRules& rules() const { return *m_rules; }

    // Global shortcuts, by key (SettingsKeys): absent, empty or undecodable
    // reads none; none removes the key.
    std::optional<GlobalShortcut> shortcut(const QString& key) const;
    void setShortcut(const std::optional<GlobalShortcut>& shortcut, const QString& key);
    // Absent or undecodable (one bad member included) reads empty; an empty
    // map removes the key.
    QMap<QString, GlobalShortcut> shortcutMap(const QString& key) const;
    void setShortcutMap(const QMap<QString, GlobalShortcut>& shortcuts, const QString& key);
    // Nothing stored: Shift-Command-Space; empty data: none, which is how a
    // cleared shortcut is stored so that the default does not come back.
    std::optional<GlobalShortcut> commandPaletteShortcut() const;
    void setCommandPaletteShortcut(const std::optional<GlobalShortcut>& shortcut);
    bool commandPaletteShortcutIsUnset() const;
    std::optional<GlobalShortcut> outputDeviceCycleShortcut() const;
    void setOutputDeviceCycleShortcut(const std::optional<GlobalShortcut>& shortcut);

    // Panel, status item, main window and application.
    QList<PanelSectionPreference> panelSections() const;
    void setPanelSections(const QList<PanelSectionPreference>& sections);
    bool hasStoredPanelSections() const;
    bool panelShowsDisplaySlider() const;
    bool panelShowsSoundSlider() const;
    QStringList mainWindowCollapsedGroups() const;
    void setMainWindowCollapsedGroups(const QStringList& groups);
    std::optional<QDateTime> firstLaunchDate() const;
    // What a click on the status item opens ("panel" or "menu"); absent when never chosen.
    std::optional<QString> statusItemClickAction() const;
    void setStatusItemClickAction(const QString& action);
    bool welcomeCompleted() const;
    // Records the date only when none is stored: it is never overwritten.
    void recordFirstLaunchDate(const QDateTime& now);

    // Hub and favourites.
    // The stored tile choice; nothing when absent or when it does not decode.
    std::optional<QList<HubTilePreference>> hubTiles() const;
    void setHubTiles(const QList<HubTilePreference>& tiles);
    // The key holds data, whether or not it decodes.
    bool hasStoredHubTiles() const;
    // Nothing when absent or not a list of texts.
    std::optional<QStringList> favouriteIds() const;
    void setFavouriteIds(const QStringList& ids);

    // Features.
    bool recentFilesEnabled() const;
    // Always the six built-ins in their order, with the stored switches,
    // values and durations laid over them.

private:
    Platform::UserDefaults& m_store;
    const std::unique_ptr<SettingsRules> m_rules;
};

} // namespace Core
