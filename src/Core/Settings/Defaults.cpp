#include "Core/Settings/Defaults.h"

#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/Records/AudioPriorityEntry.h"
#include "Core/Settings/Records/BookmarkBrowser.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Core/Settings/Records/IgnoredClipboardApps.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/SavedSystemProxy.h"
#include "Core/Settings/Records/StoredSectionEntry.h"
#include "Core/Settings/Records/Threshold.h"
#include "Core/Settings/Records/WebSearch.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Backends.h"
#include "Platform/Settings/SettingsBackends.h"

#include <QDateTime>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Core {

using Platform::PropertyListValue;

namespace {

// Cache slots of decoded forms that differ from the plain record of a key.
const QString mergedWebSearchesSlot = QStringLiteral("palette.customWebSearches merged");
const QString reconciledSectionsSlot = QStringLiteral("panel.sections reconciled");

std::optional<GlobalShortcut> decodeShortcut(const QByteArray& bytes)
{
    return JsonRecords::decode<GlobalShortcut>(bytes);
}

std::optional<QMap<QString, GlobalShortcut>> decodeShortcutMap(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    QMap<QString, GlobalShortcut> shortcuts;
    const QJsonObject object = document.object();
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        const auto shortcut = member.value().isObject() ? GlobalShortcut::fromJson(member.value().toObject())
                                                        : std::nullopt;
        if (!shortcut)
            return std::nullopt;
        shortcuts.insert(member.key(), *shortcut);
    }
    return shortcuts;
}

std::optional<double> realOf(const PropertyListValue& value)
{
    return value.toReal();
}

std::optional<qint64> integerOf(const PropertyListValue& value)
{
    return value.toInteger();
}

std::optional<QString> textOf(const PropertyListValue& value)
{
    return value.toString();
}

// One keyboard's saved mapping: a list of maps from text to whole number.
std::optional<Defaults::KeyMapping> keyMappingOf(const PropertyListValue& value)
{
    const PropertyListValue::Array* elements = value.array();
    if (!elements)
        return std::nullopt;
    Defaults::KeyMapping mapping;
    for (const PropertyListValue& element : *elements) {
        const PropertyListValue::Dictionary* entries = element.dictionary();
        if (!entries)
            return std::nullopt;
        QMap<QString, qint64> pairs;
        for (auto entry = entries->cbegin(); entry != entries->cend(); ++entry) {
            const auto number = entry.value().toInteger();
            if (!number)
                return std::nullopt;
            pairs.insert(entry.key(), *number);
        }
        mapping.append(pairs);
    }
    return mapping;
}

} // namespace

Defaults::Defaults(Platform::UserDefaults& store)
    : m_store(store)
    , m_rules(std::make_unique<SettingsRules>(store))
{
}

Defaults::~Defaults() = default;

// MARK: Global shortcuts

std::optional<GlobalShortcut> Defaults::shortcut(const QString& key) const
{
    return m_rules->record<std::optional<GlobalShortcut>>(key, key, std::nullopt, decodeShortcut);
}

void Defaults::setShortcut(const std::optional<GlobalShortcut>& shortcut, const QString& key)
{
    if (shortcut)
        m_rules->setData(key, JsonRecords::encode(*shortcut));
    else
        m_store.removeObject(key);
}

QMap<QString, GlobalShortcut> Defaults::shortcutMap(const QString& key) const
{
    return m_rules->record<QMap<QString, GlobalShortcut>>(key, key, {}, decodeShortcutMap);
}

void Defaults::setShortcutMap(const QMap<QString, GlobalShortcut>& shortcuts, const QString& key)
{
    if (shortcuts.isEmpty()) {
        m_store.removeObject(key);
        return;
    }
    QJsonObject object;
    for (auto entry = shortcuts.cbegin(); entry != shortcuts.cend(); ++entry)
        object.insert(entry.key(), entry.value().toJson());
    m_rules->setData(key, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<GlobalShortcut> Defaults::commandPaletteShortcut() const
{
    return m_rules->record<std::optional<GlobalShortcut>>(SettingsKeys::paletteShortcut, SettingsKeys::paletteShortcut,
                                                 GlobalShortcut::commandPaletteCandidates().first(), decodeShortcut);
}

void Defaults::setCommandPaletteShortcut(const std::optional<GlobalShortcut>& shortcut)
{
    m_rules->setData(SettingsKeys::paletteShortcut, shortcut ? JsonRecords::encode(*shortcut) : QByteArray(""));
}

bool Defaults::commandPaletteShortcutIsUnset() const
{
    return !m_store.data(SettingsKeys::paletteShortcut);
}

std::optional<GlobalShortcut> Defaults::outputDeviceCycleShortcut() const
{
    return shortcut(SettingsKeys::mixerOutputDeviceCycleShortcut);
}

void Defaults::setOutputDeviceCycleShortcut(const std::optional<GlobalShortcut>& shortcut)
{
    setShortcut(shortcut, SettingsKeys::mixerOutputDeviceCycleShortcut);
}

// MARK: Panel, status item, main window and application

QList<PanelSectionPreference> Defaults::panelSections() const
{
    return m_rules->record<QList<PanelSectionPreference>>(
        SettingsKeys::panelSections, reconciledSectionsSlot, PanelSectionPreference::defaults(),
        [](const QByteArray& bytes) -> std::optional<QList<PanelSectionPreference>> {
            const auto entries = JsonRecords::decodeList<StoredSectionEntry>(bytes);
            if (!entries)
                return std::nullopt;
            return PanelSectionPreference::reconciled(PanelSectionPreference::preferences(*entries));
        });
}

void Defaults::setPanelSections(const QList<PanelSectionPreference>& sections)
{
    m_rules->setData(SettingsKeys::panelSections, JsonRecords::encodeList(sections));
}

bool Defaults::hasStoredPanelSections() const
{
    const auto stored = m_rules->object(SettingsKeys::panelSections);
    return stored && stored->toData();
}

bool Defaults::panelShowsDisplaySlider() const { return m_rules->switchValue(SettingsKeys::panelShowsDisplaySlider, true); }
bool Defaults::panelShowsSoundSlider() const { return m_rules->switchValue(SettingsKeys::panelShowsSoundSlider, true); }

QList<MenuBarModule> Defaults::menuBarModules() const
{
    return m_rules->namedCases<MenuBarModule>(SettingsKeys::menuBarModules);
}

void Defaults::setMenuBarModules(const QList<MenuBarModule>& modules)
{
    m_rules->setNamedCases(SettingsKeys::menuBarModules, modules);
}

QList<MenuBarModule> Defaults::menuBarOrder() const
{
    return reconciledOrder(m_rules->namedCases<MenuBarModule>(SettingsKeys::menuBarOrder));
}

void Defaults::setMenuBarOrder(const QList<MenuBarModule>& order)
{
    m_rules->setNamedCases(SettingsKeys::menuBarOrder, order);
}

MenuBarOptions Defaults::menuBarOptions() const
{
    MenuBarOptions options;
    options.memory = m_rules->namedCase(SettingsKeys::menuBarMemoryStyle, options.memory);
    options.network = m_rules->namedCase(SettingsKeys::menuBarNetworkStyle, options.network);
    options.disk = m_rules->namedCase(SettingsKeys::menuBarDiskStyle, options.disk);
    if (const auto peripheral = m_store.string(SettingsKeys::menuBarPeripheral); peripheral && !peripheral->isEmpty())
        options.peripheralID = *peripheral;
    return options;
}

void Defaults::setMenuBarOptions(const MenuBarOptions& options)
{
    m_store.setObject(SettingsKeys::menuBarMemoryStyle, nameOf(options.memory));
    m_store.setObject(SettingsKeys::menuBarNetworkStyle, nameOf(options.network));
    m_store.setObject(SettingsKeys::menuBarDiskStyle, nameOf(options.disk));
    if (options.peripheralID)
        m_store.setObject(SettingsKeys::menuBarPeripheral, *options.peripheralID);
    else
        m_store.removeObject(SettingsKeys::menuBarPeripheral);
}

std::optional<double> Defaults::menuBarAutoHideDelay() const
{
    const auto stored = m_rules->object(SettingsKeys::menuBarSectionsAutoHideDelay);
    if (!stored)
        return 10.0;
    const auto seconds = stored->toReal();
    if (!seconds || !(*seconds > 0))
        return std::nullopt;
    return std::clamp(*seconds, 3.0, 600.0);
}

bool Defaults::keepAwakeShowsInMenuBar() const { return m_rules->switchValue(SettingsKeys::keepAwakeShowsInMenuBar, true); }
QStringList Defaults::mainWindowCollapsedGroups() const { return m_rules->texts(SettingsKeys::mainWindowCollapsedGroups); }
void Defaults::setMainWindowCollapsedGroups(const QStringList& groups) { m_rules->setTexts(SettingsKeys::mainWindowCollapsedGroups, groups); }
std::optional<qint64> Defaults::whatsNewLastSeenBuild() const { return m_rules->wholeNumber(SettingsKeys::whatsNewLastSeenBuild); }

std::optional<QString> Defaults::statusItemClickAction() const
{
    return m_store.string(SettingsKeys::menuBarClickAction);
}

bool Defaults::welcomeCompleted() const
{
    return m_store.boolean(SettingsKeys::welcomeCompleted);
}

std::optional<QDateTime> Defaults::firstLaunchDate() const
{
    const auto stored = m_rules->object(SettingsKeys::appFirstLaunchDate);
    return stored ? stored->toDate() : std::nullopt;
}

void Defaults::recordFirstLaunchDate(const QDateTime& now)
{
    if (!firstLaunchDate())
        m_store.setObject(SettingsKeys::appFirstLaunchDate, now);
}

// MARK: Hub and favourites

std::optional<QList<HubTilePreference>> Defaults::hubTiles() const
{
    return m_rules->record<std::optional<QList<HubTilePreference>>>(SettingsKeys::hubTiles, SettingsKeys::hubTiles,
                                                                     std::nullopt, JsonRecords::decodeList<HubTilePreference>);
}

void Defaults::setHubTiles(const QList<HubTilePreference>& tiles)
{
    m_rules->setData(SettingsKeys::hubTiles, JsonRecords::encodeList(tiles));
}

bool Defaults::hasStoredHubTiles() const
{
    return m_store.data(SettingsKeys::hubTiles).has_value();
}

std::optional<QStringList> Defaults::favouriteIds() const
{
    const auto stored = m_rules->object(SettingsKeys::favouritesIds);
    return stored ? stored->toStringList() : std::nullopt;
}

void Defaults::setFavouriteIds(const QStringList& ids)
{
    m_rules->setTexts(SettingsKeys::favouritesIds, ids);
}

// MARK: Palette

QList<WebSearch> Defaults::customWebSearches() const
{
    return m_rules->record<QList<WebSearch>>(SettingsKeys::paletteCustomWebSearches, SettingsKeys::paletteCustomWebSearches,
                                    {}, JsonRecords::decodeList<WebSearch>);
}

void Defaults::setCustomWebSearches(const QList<WebSearch>& searches)
{
    keepUnreadableCustomWebSearches();
    m_rules->setData(SettingsKeys::paletteCustomWebSearches, JsonRecords::encodeList(searches));
}

// A stored list that does not decode would be lost to the first write: it is
// kept under the first free side key first, for the person or a later
// version to recover.
void Defaults::keepUnreadableCustomWebSearches()
{
    const auto stored = m_store.object(SettingsKeys::paletteCustomWebSearches);
    if (!stored)
        return;
    const auto bytes = stored->toData();
    if (bytes && JsonRecords::decodeList<WebSearch>(*bytes))
        return;
    QString sideKey = SettingsKeys::paletteCustomWebSearchesUnreadable;
    for (int number = 2; m_store.object(sideKey); ++number)
        sideKey = SettingsKeys::paletteCustomWebSearchesUnreadable + QLatin1Char('-') + QString::number(number);
    m_store.setObject(sideKey, *stored);
}

QString Defaults::defaultWebSearchID() const
{
    return m_store.string(SettingsKeys::paletteDefaultWebSearch).value_or(QStringLiteral("google"));
}

void Defaults::setDefaultWebSearchID(const QString& id)
{
    m_store.setObject(SettingsKeys::paletteDefaultWebSearch, id);
}

QList<WebSearch> Defaults::webSearches() const
{
    return m_rules->record<QList<WebSearch>>(SettingsKeys::paletteCustomWebSearches, mergedWebSearchesSlot,
                                    WebSearch::builtIn(),
                                    [](const QByteArray& bytes) -> std::optional<QList<WebSearch>> {
                                        const auto custom = JsonRecords::decodeList<WebSearch>(bytes);
                                        return custom ? std::optional(WebSearch::merged(*custom)) : std::nullopt;
                                    });
}

QSet<BookmarkBrowser> Defaults::disabledBookmarkBrowsers() const
{
    const QList<BookmarkBrowser> browsers = m_rules->namedCases<BookmarkBrowser>(SettingsKeys::paletteDisabledBookmarkBrowsers);
    return QSet<BookmarkBrowser>(browsers.cbegin(), browsers.cend());
}

void Defaults::setDisabledBookmarkBrowsers(const QSet<BookmarkBrowser>& browsers)
{
    QStringList names;
    for (BookmarkBrowser browser : browsers)
        names.append(nameOf(browser));
    names.sort();
    m_rules->setTexts(SettingsKeys::paletteDisabledBookmarkBrowsers, names);
}

QMap<QString, double> Defaults::actionHistory() const
{
    // Times are sorted; a NaN would leave them in no order at all.
    return m_rules->map<double>(SettingsKeys::paletteActionHistory, [](const PropertyListValue& value) {
        const std::optional<double> seconds = value.toReal();
        return seconds && std::isfinite(*seconds) ? seconds : std::nullopt;
    });
}

void Defaults::setActionHistory(const QMap<QString, double>& lastRun)
{
    m_store.setObject(SettingsKeys::paletteActionHistory, SettingsRules::dictionaryOf(lastRun));
}

QStringList Defaults::mediaAutomationGranted() const { return m_rules->texts(SettingsKeys::paletteMediaAutomationGranted); }

// MARK: Features

bool Defaults::automationEnabled() const { return m_rules->switchValue(SettingsKeys::automationEnabled, true); }
bool Defaults::sensorsEnabled() const { return m_rules->switchValue(SettingsKeys::sensorsEnabled, true); }
bool Defaults::disksEnabled() const { return m_rules->switchValue(SettingsKeys::disksEnabled, true); }
bool Defaults::networkMonitorEnabled() const { return m_rules->switchValue(SettingsKeys::networkMonitorEnabled, true); }
bool Defaults::recentFilesEnabled() const { return m_rules->switchValue(SettingsKeys::recentFilesEnabled, true); }

QList<Threshold> Defaults::alertThresholds() const
{
    return m_rules->record<QList<Threshold>>(SettingsKeys::alertsThresholds, SettingsKeys::alertsThresholds,
                                    Threshold::defaults(),
                                    [](const QByteArray& bytes) -> std::optional<QList<Threshold>> {
                                        const auto stored = JsonRecords::decodeList<Threshold>(bytes);
                                        return stored ? std::optional(Threshold::laidOverDefaults(*stored))
                                                      : std::nullopt;
                                    });
}

void Defaults::setAlertThresholds(const QList<Threshold>& thresholds)
{
    m_rules->setData(SettingsKeys::alertsThresholds, JsonRecords::encodeList(thresholds));
}

bool Defaults::notchHubHidesInFullScreen() const { return m_rules->switchValue(SettingsKeys::notchHubHidesInFullScreen, true); }
QStringList Defaults::notchHubControls() const { return m_rules->texts(SettingsKeys::notchHubControls); }
qint64 Defaults::radialMenuWedgeCount() const { return m_rules->wholeNumber(SettingsKeys::radialWedgeCount).value_or(8); }

QMap<QString, QString> Defaults::takeLegacyWallpaperGalleryPrevious()
{
    const QMap<QString, QString> previous = m_rules->map<QString>(SettingsKeys::wallpaperGalleryPrevious, textOf);
    m_store.removeObject(SettingsKeys::wallpaperGalleryPrevious);
    return previous;
}

bool Defaults::shelfPinned() const { return m_rules->switchValue(SettingsKeys::shelfPinned, false); }
QStringList Defaults::quitOnCloseApps() const { return m_rules->texts(SettingsKeys::quitOnCloseApps); }
int Defaults::focusWorkMinutes() const { return m_rules->clamped(SettingsKeys::timerFocusWorkMinutes, 25, 5, 120); }
int Defaults::focusBreakMinutes() const { return m_rules->clamped(SettingsKeys::timerFocusBreakMinutes, 5, 1, 60); }
int Defaults::focusLongBreakMinutes() const { return m_rules->clamped(SettingsKeys::timerFocusLongBreakMinutes, 15, 5, 60); }

int Defaults::focusLongBreakEvery() const
{
    const auto stored = m_rules->wholeNumber(SettingsKeys::timerFocusLongBreakEvery);
    if (!stored)
        return 4;
    return *stored < 1 ? 0 : int(std::clamp<qint64>(*stored, 2, 8));
}

int Defaults::waterIntervalMinutes() const { return m_rules->withinOrDefault(SettingsKeys::waterIntervalMinutes, 60, 15, 240); }
int Defaults::waterStartMinute() const { return m_rules->withinOrDefault(SettingsKeys::waterStartMinute, 540, 0, 1439); }
int Defaults::waterEndMinute() const { return m_rules->withinOrDefault(SettingsKeys::waterEndMinute, 1260, 0, 1439); }

// MARK: Clipboard

bool Defaults::clipboardHistoryEnabled() const { return m_rules->switchValue(SettingsKeys::clipboardHistoryEnabled, true); }
bool Defaults::clipboardPasteOnSelect() const { return m_rules->switchValue(SettingsKeys::clipboardPasteOnSelect, true); }
bool Defaults::clipboardIgnoreConcealed() const { return m_rules->switchValue(SettingsKeys::clipboardIgnoreConcealed, true); }

bool Defaults::clipboardIgnoreSecretLooking() const
{
    return m_rules->switchValue(SettingsKeys::clipboardIgnoreSecretLooking, true);
}

bool Defaults::clipboardIgnoreDuringSecureInput() const
{
    return m_rules->switchValue(SettingsKeys::clipboardIgnoreDuringSecureInput, true);
}

QSet<QString> Defaults::clipboardIgnoredBundleIDs() const
{
    const auto stored = m_rules->object(SettingsKeys::clipboardIgnoredBundleIDs);
    const auto apps = stored ? stored->toStringList() : std::nullopt;
    return apps ? QSet<QString>(apps->cbegin(), apps->cend()) : IgnoredClipboardApps::builtIn();
}

void Defaults::setClipboardIgnoredBundleIDs(const QSet<QString>& apps)
{
    QStringList sorted(apps.cbegin(), apps.cend());
    sorted.sort();
    m_rules->setTexts(SettingsKeys::clipboardIgnoredBundleIDs, sorted);
}

int Defaults::clipboardRetentionDays() const
{
    const auto days = m_rules->wholeNumber(SettingsKeys::clipboardRetentionDays);
    return days && (*days == 1 || *days == 7 || *days == 30) ? int(*days) : 0;
}

// MARK: Keyboard and mouse input

QList<qint64> Defaults::keyDebounceKeys() const
{
    const auto stored = m_rules->object(SettingsKeys::inputKeyDebounceKeys);
    return stored ? stored->toIntegerList().value_or(QList<qint64>()) : QList<qint64>();
}

QString Defaults::superKeyModifiers() const
{
    return m_store.string(SettingsKeys::inputSuperKeyModifiers).value_or(QStringLiteral("controlOptionCommand"));
}

QStringList Defaults::quitProtectionApps() const { return m_rules->texts(SettingsKeys::inputQuitProtectionApps); }
QStringList Defaults::greenButtonExcludedApps() const { return m_rules->texts(SettingsKeys::inputGreenButtonExcludedApps); }
QStringList Defaults::mouseSideButtonsExcludedApps() const { return m_rules->texts(SettingsKeys::inputSideButtonsExcludedApps); }

QMap<QString, Defaults::KeyMapping> Defaults::inputSavedKeyMapping() const
{
    return m_rules->map<KeyMapping>(SettingsKeys::inputSavedKeyMapping, keyMappingOf);
}

void Defaults::setInputSavedKeyMapping(const QMap<QString, KeyMapping>& mappings)
{
    if (mappings.isEmpty()) {
        m_store.removeObject(SettingsKeys::inputSavedKeyMapping);
        return;
    }
    PropertyListValue::Dictionary keyboards;
    for (auto keyboard = mappings.cbegin(); keyboard != mappings.cend(); ++keyboard) {
        PropertyListValue::Array entries;
        for (const QMap<QString, qint64>& entry : keyboard.value())
            entries.append(SettingsRules::dictionaryOf(entry));
        keyboards.insert(keyboard.key(), entries);
    }
    m_store.setObject(SettingsKeys::inputSavedKeyMapping, keyboards);
}

QMap<QString, qint64> Defaults::inputSavedMouseLinearScaling() const
{
    return m_rules->map<qint64>(SettingsKeys::inputSavedMouseLinearScaling, integerOf);
}

void Defaults::setInputSavedMouseLinearScaling(const QMap<QString, qint64>& scaling)
{
    if (scaling.isEmpty())
        m_store.removeObject(SettingsKeys::inputSavedMouseLinearScaling);
    else
        m_store.setObject(SettingsKeys::inputSavedMouseLinearScaling, SettingsRules::dictionaryOf(scaling));
}

bool Defaults::keyboardCleaningBlocksMediaKeys() const
{
    return m_rules->switchValue(SettingsKeys::keyboardCleaningBlocksMediaKeys, true);
}

// MARK: Sound

QMap<QString, float> Defaults::appVolumes() const
{
    QMap<QString, float> volumes;
    const QMap<QString, double> stored = m_rules->map<double>(SettingsKeys::mixerAppVolumes, realOf);
    for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry)
        volumes.insert(entry.key(), float(entry.value()));
    return volumes;
}

void Defaults::setAppVolumes(const QMap<QString, float>& volumes)
{
    QMap<QString, double> kept;
    for (auto entry = volumes.cbegin(); entry != volumes.cend(); ++entry) {
        // A volume at 1.0 leaves the app unchanged and needs no entry.
        if (!(std::abs(double(entry.value()) - 1.0) <= 0.001))
            kept.insert(entry.key(), double(entry.value()));
    }
    m_store.setObject(SettingsKeys::mixerAppVolumes, SettingsRules::dictionaryOf(kept));
}

QMap<QString, QString> Defaults::appOutputDevices() const
{
    return m_rules->map<QString>(SettingsKeys::mixerAppOutputDevices, textOf);
}

double Defaults::headphoneGuardLevel() const
{
    return m_rules->clampedReal(SettingsKeys::mixerHeadphoneGuardLevel, 0.2, 0.0, 0.5);
}

QList<AudioPriorityEntry> Defaults::priorityList(const QString& key) const
{
    return m_rules->record<QList<AudioPriorityEntry>>(key, key, {}, JsonRecords::decodeList<AudioPriorityEntry>);
}

void Defaults::setPriorityList(const QList<AudioPriorityEntry>& entries, const QString& key)
{
    m_rules->setData(key, JsonRecords::encodeList(entries));
}

// MARK: Displays and presentation

QMap<QString, double> Defaults::softwareBrightness() const
{
    return m_rules->map<double>(SettingsKeys::displaysSoftwareBrightness, realOf);
}

void Defaults::setSoftwareBrightness(const QMap<QString, double>& levels)
{
    QMap<QString, double> dimmed;
    for (auto entry = levels.cbegin(); entry != levels.cend(); ++entry) {
        // Full brightness is no dimming and needs no entry.
        if (entry.value() < 0.999)
            dimmed.insert(entry.key(), entry.value());
    }
    m_store.setObject(SettingsKeys::displaysSoftwareBrightness, SettingsRules::dictionaryOf(dimmed));
}

double Defaults::brightnessStep() const
{
    return m_rules->clampedReal(SettingsKeys::displaysBrightnessStep, 0.1, 0.05, 0.25);
}

QList<uint32_t> Defaults::displaysTurnedOff() const
{
    const auto stored = m_rules->object(SettingsKeys::displaysTurnedOff);
    const auto numbers = stored ? stored->toIntegerList() : std::nullopt;
    if (!numbers)
        return {};
    QList<uint32_t> displays;
    for (qint64 number : *numbers) {
        if (number < 0 || number > qint64(std::numeric_limits<uint32_t>::max()))
            return {};
        displays.append(uint32_t(number));
    }
    return displays;
}

void Defaults::setDisplaysTurnedOff(const QList<uint32_t>& displays)
{
    PropertyListValue::Array numbers;
    for (uint32_t display : displays)
        numbers.append(qint64(display));
    m_store.setObject(SettingsKeys::displaysTurnedOff, numbers);
}

bool Defaults::presentationHidesDesktop() const { return m_rules->switchValue(SettingsKeys::presentationHidesDesktop, true); }
bool Defaults::presentationKeepsAwake() const { return m_rules->switchValue(SettingsKeys::presentationKeepsAwake, true); }

bool Defaults::presentationHidesMenuBarIcons() const
{
    return m_rules->switchValue(SettingsKeys::presentationHidesMenuBarIcons, true);
}

bool Defaults::presentationPausesClipboard() const
{
    return m_rules->switchValue(SettingsKeys::presentationPausesClipboard, true);
}

// MARK: Network inspector

std::optional<SavedSystemProxy> Defaults::savedSystemProxy() const
{
    return m_rules->record<std::optional<SavedSystemProxy>>(SettingsKeys::networkInspectorSavedSystemProxy,
                                                   SettingsKeys::networkInspectorSavedSystemProxy, std::nullopt,
                                                   JsonRecords::decode<SavedSystemProxy>);
}

void Defaults::setSavedSystemProxy(const std::optional<SavedSystemProxy>& saved)
{
    if (saved)
        m_rules->setData(SettingsKeys::networkInspectorSavedSystemProxy, JsonRecords::encode(*saved));
    else
        m_store.removeObject(SettingsKeys::networkInspectorSavedSystemProxy);
}

} // namespace Core
