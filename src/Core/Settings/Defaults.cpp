#include "Core/Settings/Defaults.h"

#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/Records/AudioPriorityEntry.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/StoredSectionEntry.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"

#include <QDateTime>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

namespace Core {

using Platform::SettingsValue;

namespace {

// The cache slot of a decoded form that differs from the plain record of its key.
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

} // namespace

Defaults::Defaults(Platform::UserDefaults& store)
    : m_store(store)
    , m_rules(std::make_unique<SettingsRules>(store))
{
}

Defaults::~Defaults() = default;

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

QStringList Defaults::mainWindowCollapsedGroups() const { return m_rules->texts(SettingsKeys::mainWindowCollapsedGroups); }
void Defaults::setMainWindowCollapsedGroups(const QStringList& groups) { m_rules->setTexts(SettingsKeys::mainWindowCollapsedGroups, groups); }

std::optional<QString> Defaults::statusItemClickAction() const
{
    return m_store.string(SettingsKeys::menuBarClickAction);
}

void Defaults::setStatusItemClickAction(const QString& action)
{
    m_store.setObject(SettingsKeys::menuBarClickAction, Platform::SettingsValue(action));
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

bool Defaults::recentFilesEnabled() const { return m_rules->switchValue(SettingsKeys::recentFilesEnabled, true); }

} // namespace Core
