#pragma once

#include <QList>
#include <QMap>
#include <QSet>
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
enum class BookmarkBrowser;
struct GlobalShortcut;
struct HubTilePreference;
enum class MenuBarModule;
struct MenuBarOptions;
struct PanelSectionPreference;
struct SavedSystemProxy;
struct Threshold;
struct WebSearch;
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
    QList<MenuBarModule> menuBarModules() const;
    void setMenuBarModules(const QList<MenuBarModule>& modules);
    QList<MenuBarModule> menuBarOrder() const;
    void setMenuBarOrder(const QList<MenuBarModule>& order);
    MenuBarOptions menuBarOptions() const;
    void setMenuBarOptions(const MenuBarOptions& options);
    // Seconds; none means never.
    std::optional<double> menuBarAutoHideDelay() const;
    bool keepAwakeShowsInMenuBar() const;
    QStringList mainWindowCollapsedGroups() const;
    void setMainWindowCollapsedGroups(const QStringList& groups);
    std::optional<qint64> whatsNewLastSeenBuild() const;
    std::optional<QDateTime> firstLaunchDate() const;
    // What a click on the status item opens ("panel" or "menu"); absent when never chosen.
    std::optional<QString> statusItemClickAction() const;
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

    // Palette.
    // Stored data that does not decode reads empty; the first write keeps it
    // under a side key before replacing it.
    QList<WebSearch> customWebSearches() const;
    void setCustomWebSearches(const QList<WebSearch>& searches);
    QList<WebSearch> webSearches() const;
    // The id of the search the palette offers first; nothing stored: "google".
    QString defaultWebSearchID() const;
    void setDefaultWebSearchID(const QString& id);
    QSet<BookmarkBrowser> disabledBookmarkBrowsers() const;
    void setDisabledBookmarkBrowsers(const QSet<BookmarkBrowser>& browsers);
    // Action id to the time of its last use, in seconds since 1970. One value
    // that is not a finite number reads the whole map as empty.
    QMap<QString, double> actionHistory() const;
    // Replaces the whole stored map.
    void setActionHistory(const QMap<QString, double>& lastRun);
    QStringList mediaAutomationGranted() const;

    // Features.
    bool automationEnabled() const;
    bool sensorsEnabled() const;
    bool disksEnabled() const;
    bool networkMonitorEnabled() const;
    bool recentFilesEnabled() const;
    // Always the six built-ins in their order, with the stored switches,
    // values and durations laid over them.
    QList<Threshold> alertThresholds() const;
    void setAlertThresholds(const QList<Threshold>& thresholds);
    bool notchHubHidesInFullScreen() const;
    QStringList notchHubControls() const;
    qint64 radialMenuWedgeCount() const;
    // Reads the legacy map and removes its key, in every case.
    QMap<QString, QString> takeLegacyWallpaperGalleryPrevious();
    bool shelfPinned() const;
    QStringList quitOnCloseApps() const;
    int focusWorkMinutes() const;
    int focusBreakMinutes() const;
    int focusLongBreakMinutes() const;
    int focusLongBreakEvery() const;
    int waterIntervalMinutes() const;
    int waterStartMinute() const;
    int waterEndMinute() const;

    // Clipboard.
    bool clipboardHistoryEnabled() const;
    bool clipboardPasteOnSelect() const;
    bool clipboardIgnoreConcealed() const;
    bool clipboardIgnoreSecretLooking() const;
    bool clipboardIgnoreDuringSecureInput() const;
    QSet<QString> clipboardIgnoredBundleIDs() const;
    void setClipboardIgnoredBundleIDs(const QSet<QString>& apps);
    // 1, 7 or 30 days; 0 keeps items forever.
    int clipboardRetentionDays() const;

    // Keyboard and mouse input.
    QList<qint64> keyDebounceKeys() const;
    QString superKeyModifiers() const;
    QStringList quitProtectionApps() const;
    QStringList greenButtonExcludedApps() const;
    QStringList mouseSideButtonsExcludedApps() const;
    using KeyMapping = QList<QMap<QString, qint64>>;
    QMap<QString, KeyMapping> inputSavedKeyMapping() const;
    void setInputSavedKeyMapping(const QMap<QString, KeyMapping>& mappings);
    QMap<QString, qint64> inputSavedMouseLinearScaling() const;
    void setInputSavedMouseLinearScaling(const QMap<QString, qint64>& scaling);
    bool keyboardCleaningBlocksMediaKeys() const;

    // Sound.
    QMap<QString, float> appVolumes() const;
    void setAppVolumes(const QMap<QString, float>& volumes);
    QMap<QString, QString> appOutputDevices() const;
    double headphoneGuardLevel() const;
    QList<AudioPriorityEntry> priorityList(const QString& key) const;
    void setPriorityList(const QList<AudioPriorityEntry>& entries, const QString& key);

    // Displays and presentation.
    QMap<QString, double> softwareBrightness() const;
    void setSoftwareBrightness(const QMap<QString, double>& levels);
    double brightnessStep() const;
    QList<uint32_t> displaysTurnedOff() const;
    void setDisplaysTurnedOff(const QList<uint32_t>& displays);
    bool presentationHidesDesktop() const;
    bool presentationKeepsAwake() const;
    bool presentationHidesMenuBarIcons() const;
    bool presentationPausesClipboard() const;

    // Network inspector.
    std::optional<SavedSystemProxy> savedSystemProxy() const;
    void setSavedSystemProxy(const std::optional<SavedSystemProxy>& saved);

private:
    void keepUnreadableCustomWebSearches();

    Platform::UserDefaults& m_store;
    const std::unique_ptr<SettingsRules> m_rules;
};

} // namespace Core
