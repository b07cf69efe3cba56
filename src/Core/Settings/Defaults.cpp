#include "Core/Settings/Defaults.h"

#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/Records/IgnoredClipboardApps.h"
#include "Platform/Backends.h"
#include "Platform/Settings/SettingsBackends.h"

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

template <typename Value> PropertyListValue dictionaryOf(const QMap<QString, Value>& values)
{
    PropertyListValue::Dictionary dictionary;
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
        dictionary.insert(entry.key(), PropertyListValue(entry.value()));
    return dictionary;
}

} // namespace

Defaults::Defaults(Platform::UserDefaults& store)
    : m_store(store)
{
}

Defaults& Defaults::shared()
{
    static Defaults defaults(Platform::Backends::current().settings().userDefaults());
    return defaults;
}

// MARK: Reading and writing by kind

std::optional<PropertyListValue> Defaults::object(const QString& key) const
{
    return m_store.object(key);
}

bool Defaults::switchValue(const QString& key, bool fallback) const
{
    const auto stored = object(key);
    return stored ? stored->toBoolean().value_or(fallback) : fallback;
}

std::optional<qint64> Defaults::wholeNumber(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toInteger() : std::nullopt;
}

int Defaults::clamped(const QString& key, int fallback, int lowest, int highest) const
{
    const auto stored = wholeNumber(key);
    return stored ? int(std::clamp<qint64>(*stored, lowest, highest)) : fallback;
}

int Defaults::withinOrDefault(const QString& key, int fallback, int lowest, int highest) const
{
    const auto stored = wholeNumber(key);
    return stored && *stored >= lowest && *stored <= highest ? int(*stored) : fallback;
}

double Defaults::clampedReal(const QString& key, double fallback, double lowest, double highest) const
{
    const auto stored = object(key);
    const auto real = stored ? stored->toReal() : std::nullopt;
    if (!real || std::isnan(*real))
        return fallback;
    return std::clamp(*real, lowest, highest);
}

QStringList Defaults::texts(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toStringList().value_or(QStringList()) : QStringList();
}

void Defaults::setTexts(const QString& key, const QStringList& texts)
{
    m_store.setObject(key, PropertyListValue(texts));
}

template <typename Enum> QList<Enum> Defaults::namedCases(const QString& key) const
{
    QList<Enum> cases;
    for (const QString& name : texts(key)) {
        if (const auto value = enumFromName<Enum>(name))
            cases.append(*value);
    }
    return cases;
}

template <typename Enum> void Defaults::setNamedCases(const QString& key, const QList<Enum>& cases)
{
    QStringList names;
    for (Enum value : cases)
        names.append(nameOf(value));
    setTexts(key, names);
}

template <typename Value, typename Cast> QMap<QString, Value> Defaults::map(const QString& key, Cast cast) const
{
    const auto stored = object(key);
    const PropertyListValue::Dictionary* entries = stored ? stored->dictionary() : nullptr;
    if (!entries)
        return {};
    QMap<QString, Value> result;
    for (auto entry = entries->cbegin(); entry != entries->cend(); ++entry) {
        std::optional<Value> value = cast(entry.value());
        if (!value)
            return {};
        result.insert(entry.key(), *value);
    }
    return result;
}

void Defaults::setData(const QString& key, const QByteArray& data)
{
    m_store.setObject(key, PropertyListValue(data));
}

template <typename T, typename Decode>
T Defaults::record(const QString& key, const QString& slot, const T& fallback, Decode decode) const
{
    const auto stored = object(key);
    const auto bytes = stored ? stored->toData() : std::nullopt;
    if (!bytes)
        return fallback;
    {
        std::lock_guard lock(m_cacheMutex);
        const auto cached = m_cache.constFind(slot);
        if (cached != m_cache.cend() && cached->bytes == *bytes)
            return std::any_cast<const T&>(cached->value);
    }
    const std::optional<T> decoded = decode(*bytes);
    const T result = decoded ? *decoded : fallback;
    std::lock_guard lock(m_cacheMutex);
    m_cache.insert(slot, Decoded{*bytes, result});
    return result;
}

// MARK: Global shortcuts

std::optional<GlobalShortcut> Defaults::shortcut(const QString& key) const
{
    return record<std::optional<GlobalShortcut>>(key, key, std::nullopt, decodeShortcut);
}

void Defaults::setShortcut(const std::optional<GlobalShortcut>& shortcut, const QString& key)
{
    if (shortcut)
        setData(key, JsonRecords::encode(*shortcut));
    else
        m_store.removeObject(key);
}

QMap<QString, GlobalShortcut> Defaults::shortcutMap(const QString& key) const
{
    return record<QMap<QString, GlobalShortcut>>(key, key, {}, decodeShortcutMap);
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
    setData(key, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<GlobalShortcut> Defaults::commandPaletteShortcut() const
{
    return record<std::optional<GlobalShortcut>>(SettingsKeys::paletteShortcut, SettingsKeys::paletteShortcut,
                                                 GlobalShortcut::commandPaletteCandidates().first(), decodeShortcut);
}

void Defaults::setCommandPaletteShortcut(const std::optional<GlobalShortcut>& shortcut)
{
    setData(SettingsKeys::paletteShortcut, shortcut ? JsonRecords::encode(*shortcut) : QByteArray(""));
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
    return record<QList<PanelSectionPreference>>(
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
    setData(SettingsKeys::panelSections, JsonRecords::encodeList(sections));
}

bool Defaults::hasStoredPanelSections() const
{
    const auto stored = object(SettingsKeys::panelSections);
    return stored && stored->toData();
}

bool Defaults::panelShowsDisplaySlider() const { return switchValue(SettingsKeys::panelShowsDisplaySlider, true); }
bool Defaults::panelShowsSoundSlider() const { return switchValue(SettingsKeys::panelShowsSoundSlider, true); }

QList<MenuBarModule> Defaults::menuBarModules() const
{
    return namedCases<MenuBarModule>(SettingsKeys::menuBarModules);
}

void Defaults::setMenuBarModules(const QList<MenuBarModule>& modules)
{
    setNamedCases(SettingsKeys::menuBarModules, modules);
}

QList<MenuBarModule> Defaults::menuBarOrder() const
{
    return reconciledOrder(namedCases<MenuBarModule>(SettingsKeys::menuBarOrder));
}

void Defaults::setMenuBarOrder(const QList<MenuBarModule>& order)
{
    setNamedCases(SettingsKeys::menuBarOrder, order);
}

MenuBarOptions Defaults::menuBarOptions() const
{
    const auto style = [this]<typename Enum>(const QString& key, Enum fallback) {
        const auto name = m_store.string(key);
        return name ? enumFromName<Enum>(*name).value_or(fallback) : fallback;
    };
    MenuBarOptions options;
    options.memory = style(SettingsKeys::menuBarMemoryStyle, options.memory);
    options.network = style(SettingsKeys::menuBarNetworkStyle, options.network);
    options.disk = style(SettingsKeys::menuBarDiskStyle, options.disk);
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
    const auto stored = object(SettingsKeys::menuBarSectionsAutoHideDelay);
    if (!stored)
        return 10.0;
    const auto seconds = stored->toReal();
    if (!seconds || !(*seconds > 0))
        return std::nullopt;
    return std::clamp(*seconds, 3.0, 600.0);
}

bool Defaults::keepAwakeShowsInMenuBar() const { return switchValue(SettingsKeys::keepAwakeShowsInMenuBar, true); }
QStringList Defaults::mainWindowCollapsedGroups() const { return texts(SettingsKeys::mainWindowCollapsedGroups); }
void Defaults::setMainWindowCollapsedGroups(const QStringList& groups) { setTexts(SettingsKeys::mainWindowCollapsedGroups, groups); }
std::optional<qint64> Defaults::whatsNewLastSeenBuild() const { return wholeNumber(SettingsKeys::whatsNewLastSeenBuild); }

std::optional<QDateTime> Defaults::firstLaunchDate() const
{
    const auto stored = object(SettingsKeys::appFirstLaunchDate);
    return stored ? stored->toDate() : std::nullopt;
}

void Defaults::recordFirstLaunchDate(const QDateTime& now)
{
    if (!firstLaunchDate())
        m_store.setObject(SettingsKeys::appFirstLaunchDate, now);
}

// MARK: Palette

QList<WebSearch> Defaults::customWebSearches() const
{
    return record<QList<WebSearch>>(SettingsKeys::paletteCustomWebSearches, SettingsKeys::paletteCustomWebSearches,
                                    {}, JsonRecords::decodeList<WebSearch>);
}

void Defaults::setCustomWebSearches(const QList<WebSearch>& searches)
{
    setData(SettingsKeys::paletteCustomWebSearches, JsonRecords::encodeList(searches));
}

QList<WebSearch> Defaults::webSearches() const
{
    return record<QList<WebSearch>>(SettingsKeys::paletteCustomWebSearches, mergedWebSearchesSlot,
                                    WebSearch::builtIn(),
                                    [](const QByteArray& bytes) -> std::optional<QList<WebSearch>> {
                                        const auto custom = JsonRecords::decodeList<WebSearch>(bytes);
                                        return custom ? std::optional(WebSearch::merged(*custom)) : std::nullopt;
                                    });
}

QSet<BookmarkBrowser> Defaults::disabledBookmarkBrowsers() const
{
    const QList<BookmarkBrowser> browsers = namedCases<BookmarkBrowser>(SettingsKeys::paletteDisabledBookmarkBrowsers);
    return QSet<BookmarkBrowser>(browsers.cbegin(), browsers.cend());
}

void Defaults::setDisabledBookmarkBrowsers(const QSet<BookmarkBrowser>& browsers)
{
    QStringList names;
    for (BookmarkBrowser browser : browsers)
        names.append(nameOf(browser));
    names.sort();
    setTexts(SettingsKeys::paletteDisabledBookmarkBrowsers, names);
}

QMap<QString, double> Defaults::actionHistory() const
{
    return map<double>(SettingsKeys::paletteActionHistory, realOf);
}

QStringList Defaults::mediaAutomationGranted() const { return texts(SettingsKeys::paletteMediaAutomationGranted); }

// MARK: Features

bool Defaults::automationEnabled() const { return switchValue(SettingsKeys::automationEnabled, true); }
bool Defaults::sensorsEnabled() const { return switchValue(SettingsKeys::sensorsEnabled, true); }
bool Defaults::disksEnabled() const { return switchValue(SettingsKeys::disksEnabled, true); }
bool Defaults::networkMonitorEnabled() const { return switchValue(SettingsKeys::networkMonitorEnabled, true); }
bool Defaults::recentFilesEnabled() const { return switchValue(SettingsKeys::recentFilesEnabled, true); }

QList<Threshold> Defaults::alertThresholds() const
{
    return record<QList<Threshold>>(SettingsKeys::alertsThresholds, SettingsKeys::alertsThresholds,
                                    Threshold::defaults(),
                                    [](const QByteArray& bytes) -> std::optional<QList<Threshold>> {
                                        const auto stored = JsonRecords::decodeList<Threshold>(bytes);
                                        return stored ? std::optional(Threshold::laidOverDefaults(*stored))
                                                      : std::nullopt;
                                    });
}

void Defaults::setAlertThresholds(const QList<Threshold>& thresholds)
{
    setData(SettingsKeys::alertsThresholds, JsonRecords::encodeList(thresholds));
}

bool Defaults::notchHubHidesInFullScreen() const { return switchValue(SettingsKeys::notchHubHidesInFullScreen, true); }
QStringList Defaults::notchHubControls() const { return texts(SettingsKeys::notchHubControls); }
qint64 Defaults::radialMenuWedgeCount() const { return wholeNumber(SettingsKeys::radialWedgeCount).value_or(8); }

QMap<QString, QString> Defaults::takeLegacyWallpaperGalleryPrevious()
{
    const QMap<QString, QString> previous = map<QString>(SettingsKeys::wallpaperGalleryPrevious, textOf);
    m_store.removeObject(SettingsKeys::wallpaperGalleryPrevious);
    return previous;
}

bool Defaults::shelfPinned() const { return switchValue(SettingsKeys::shelfPinned, false); }
QStringList Defaults::quitOnCloseApps() const { return texts(SettingsKeys::quitOnCloseApps); }
int Defaults::focusWorkMinutes() const { return clamped(SettingsKeys::timerFocusWorkMinutes, 25, 5, 120); }
int Defaults::focusBreakMinutes() const { return clamped(SettingsKeys::timerFocusBreakMinutes, 5, 1, 60); }
int Defaults::focusLongBreakMinutes() const { return clamped(SettingsKeys::timerFocusLongBreakMinutes, 15, 5, 60); }

int Defaults::focusLongBreakEvery() const
{
    const auto stored = wholeNumber(SettingsKeys::timerFocusLongBreakEvery);
    if (!stored)
        return 4;
    return *stored < 1 ? 0 : int(std::clamp<qint64>(*stored, 2, 8));
}

int Defaults::waterIntervalMinutes() const { return withinOrDefault(SettingsKeys::waterIntervalMinutes, 60, 15, 240); }
int Defaults::waterStartMinute() const { return withinOrDefault(SettingsKeys::waterStartMinute, 540, 0, 1439); }
int Defaults::waterEndMinute() const { return withinOrDefault(SettingsKeys::waterEndMinute, 1260, 0, 1439); }

// MARK: Clipboard

bool Defaults::clipboardHistoryEnabled() const { return switchValue(SettingsKeys::clipboardHistoryEnabled, true); }
bool Defaults::clipboardPasteOnSelect() const { return switchValue(SettingsKeys::clipboardPasteOnSelect, true); }
bool Defaults::clipboardIgnoreConcealed() const { return switchValue(SettingsKeys::clipboardIgnoreConcealed, true); }

bool Defaults::clipboardIgnoreSecretLooking() const
{
    return switchValue(SettingsKeys::clipboardIgnoreSecretLooking, true);
}

bool Defaults::clipboardIgnoreDuringSecureInput() const
{
    return switchValue(SettingsKeys::clipboardIgnoreDuringSecureInput, true);
}

QSet<QString> Defaults::clipboardIgnoredBundleIDs() const
{
    const auto stored = object(SettingsKeys::clipboardIgnoredBundleIDs);
    const auto apps = stored ? stored->toStringList() : std::nullopt;
    return apps ? QSet<QString>(apps->cbegin(), apps->cend()) : IgnoredClipboardApps::builtIn();
}

void Defaults::setClipboardIgnoredBundleIDs(const QSet<QString>& apps)
{
    QStringList sorted(apps.cbegin(), apps.cend());
    sorted.sort();
    setTexts(SettingsKeys::clipboardIgnoredBundleIDs, sorted);
}

int Defaults::clipboardRetentionDays() const
{
    const auto days = wholeNumber(SettingsKeys::clipboardRetentionDays);
    return days && (*days == 1 || *days == 7 || *days == 30) ? int(*days) : 0;
}

// MARK: Keyboard and mouse input

QList<qint64> Defaults::keyDebounceKeys() const
{
    const auto stored = object(SettingsKeys::inputKeyDebounceKeys);
    return stored ? stored->toIntegerList().value_or(QList<qint64>()) : QList<qint64>();
}

QString Defaults::superKeyModifiers() const
{
    return m_store.string(SettingsKeys::inputSuperKeyModifiers).value_or(QStringLiteral("controlOptionCommand"));
}

QStringList Defaults::quitProtectionApps() const { return texts(SettingsKeys::inputQuitProtectionApps); }
QStringList Defaults::greenButtonExcludedApps() const { return texts(SettingsKeys::inputGreenButtonExcludedApps); }
QStringList Defaults::mouseSideButtonsExcludedApps() const { return texts(SettingsKeys::inputSideButtonsExcludedApps); }

QMap<QString, Defaults::KeyMapping> Defaults::inputSavedKeyMapping() const
{
    return map<KeyMapping>(SettingsKeys::inputSavedKeyMapping, keyMappingOf);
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
            entries.append(dictionaryOf(entry));
        keyboards.insert(keyboard.key(), entries);
    }
    m_store.setObject(SettingsKeys::inputSavedKeyMapping, keyboards);
}

QMap<QString, qint64> Defaults::inputSavedMouseLinearScaling() const
{
    return map<qint64>(SettingsKeys::inputSavedMouseLinearScaling, integerOf);
}

void Defaults::setInputSavedMouseLinearScaling(const QMap<QString, qint64>& scaling)
{
    if (scaling.isEmpty())
        m_store.removeObject(SettingsKeys::inputSavedMouseLinearScaling);
    else
        m_store.setObject(SettingsKeys::inputSavedMouseLinearScaling, dictionaryOf(scaling));
}

bool Defaults::keyboardCleaningBlocksMediaKeys() const
{
    return switchValue(SettingsKeys::keyboardCleaningBlocksMediaKeys, true);
}

// MARK: Sound

QMap<QString, float> Defaults::appVolumes() const
{
    QMap<QString, float> volumes;
    const QMap<QString, double> stored = map<double>(SettingsKeys::mixerAppVolumes, realOf);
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
    m_store.setObject(SettingsKeys::mixerAppVolumes, dictionaryOf(kept));
}

QMap<QString, QString> Defaults::appOutputDevices() const
{
    return map<QString>(SettingsKeys::mixerAppOutputDevices, textOf);
}

double Defaults::headphoneGuardLevel() const
{
    return clampedReal(SettingsKeys::mixerHeadphoneGuardLevel, 0.2, 0.0, 0.5);
}

QList<AudioPriorityEntry> Defaults::priorityList(const QString& key) const
{
    return record<QList<AudioPriorityEntry>>(key, key, {}, JsonRecords::decodeList<AudioPriorityEntry>);
}

void Defaults::setPriorityList(const QList<AudioPriorityEntry>& entries, const QString& key)
{
    setData(key, JsonRecords::encodeList(entries));
}

// MARK: Displays and presentation

QMap<QString, double> Defaults::softwareBrightness() const
{
    return map<double>(SettingsKeys::displaysSoftwareBrightness, realOf);
}

void Defaults::setSoftwareBrightness(const QMap<QString, double>& levels)
{
    QMap<QString, double> dimmed;
    for (auto entry = levels.cbegin(); entry != levels.cend(); ++entry) {
        // Full brightness is no dimming and needs no entry.
        if (entry.value() < 0.999)
            dimmed.insert(entry.key(), entry.value());
    }
    m_store.setObject(SettingsKeys::displaysSoftwareBrightness, dictionaryOf(dimmed));
}

double Defaults::brightnessStep() const
{
    return clampedReal(SettingsKeys::displaysBrightnessStep, 0.1, 0.05, 0.25);
}

QList<uint32_t> Defaults::displaysTurnedOff() const
{
    const auto stored = object(SettingsKeys::displaysTurnedOff);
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

bool Defaults::presentationHidesDesktop() const { return switchValue(SettingsKeys::presentationHidesDesktop, true); }
bool Defaults::presentationKeepsAwake() const { return switchValue(SettingsKeys::presentationKeepsAwake, true); }

bool Defaults::presentationHidesMenuBarIcons() const
{
    return switchValue(SettingsKeys::presentationHidesMenuBarIcons, true);
}

bool Defaults::presentationPausesClipboard() const
{
    return switchValue(SettingsKeys::presentationPausesClipboard, true);
}

// MARK: Network inspector

ProxyConfiguration Defaults::proxyConfiguration() const
{
    return record<ProxyConfiguration>(SettingsKeys::networkInspectorConfiguration,
                                      SettingsKeys::networkInspectorConfiguration, ProxyConfiguration(),
                                      JsonRecords::decode<ProxyConfiguration>);
}

void Defaults::setProxyConfiguration(const ProxyConfiguration& configuration)
{
    setData(SettingsKeys::networkInspectorConfiguration, JsonRecords::encode(configuration));
}

std::optional<SavedSystemProxy> Defaults::savedSystemProxy() const
{
    return record<std::optional<SavedSystemProxy>>(SettingsKeys::networkInspectorSavedSystemProxy,
                                                   SettingsKeys::networkInspectorSavedSystemProxy, std::nullopt,
                                                   JsonRecords::decode<SavedSystemProxy>);
}

void Defaults::setSavedSystemProxy(const std::optional<SavedSystemProxy>& saved)
{
    if (saved)
        setData(SettingsKeys::networkInspectorSavedSystemProxy, JsonRecords::encode(*saved));
    else
        m_store.removeObject(SettingsKeys::networkInspectorSavedSystemProxy);
}

} // namespace Core
