#include "Core/Settings/DeveloperSectionSplit.h"

#include "Base/Log/Log.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Core/Settings/Records/PanelSection.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace Core {

namespace {

const QString retiredSectionName = QStringLiteral("servers");

// Every element whose id is old gets the new one; later repeats of an id
// are dropped. Nothing when no id is old.
template <typename Element, typename IdOf, typename Rename>
std::optional<QList<Element>> withRenamedIds(const QList<Element>& elements, IdOf idOf, Rename rename)
{
    const QMap<QString, QString>& renames = DeveloperSectionSplit::renamedIDs();
    const bool holdsOldId = std::any_of(elements.cbegin(), elements.cend(),
                                        [&](const Element& element) { return renames.contains(idOf(element)); });
    if (!holdsOldId)
        return std::nullopt;
    QSet<QString> seen;
    QList<Element> result;
    for (Element element : elements) {
        if (const auto renamed = renames.constFind(idOf(element)); renamed != renames.cend())
            rename(element, *renamed);
        if (seen.contains(idOf(element)))
            continue;
        seen.insert(idOf(element));
        result.append(element);
    }
    return result;
}

// A stored binding: an object with a text "actionID", a text "title" and a
// readable "shortcut".
bool isStoredBinding(const QJsonValue& value)
{
    const QJsonObject binding = value.toObject();
    return value.isObject() && binding.value(QStringLiteral("actionID")).isString()
           && binding.value(QStringLiteral("title")).isString()
           && binding.value(QStringLiteral("shortcut")).isObject()
           && GlobalShortcut::fromJson(binding.value(QStringLiteral("shortcut")).toObject());
}

std::optional<QJsonArray> storedBindings(const Platform::UserDefaults& store)
{
    const auto bytes = store.data(SettingsKeys::paletteActionShortcuts);
    if (!bytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    if (!document.isArray())
        return std::nullopt;
    const QJsonArray bindings = document.array();
    if (!std::all_of(bindings.begin(), bindings.end(), isStoredBinding))
        return std::nullopt;
    return bindings;
}

} // namespace

const QMap<QString, QString>& DeveloperSectionSplit::renamedIDs()
{
    static const QMap<QString, QString> ids{
        {QStringLiteral("panel.servers"), QStringLiteral("panel.devServers")},
        {QStringLiteral("section.servers"), QStringLiteral("section.devServers")},
    };
    return ids;
}

const QString& DeveloperSectionSplit::renamedBindingTitle()
{
    static const QString title = QStringLiteral("Open Dev Servers");
    return title;
}

std::optional<QList<StoredSectionEntry>> DeveloperSectionSplit::split(const QList<StoredSectionEntry>& entries,
                                                                      bool dockerPresent)
{
    const auto first = std::find_if(entries.cbegin(), entries.cend(),
                                    [](const StoredSectionEntry& entry) { return entry.section == retiredSectionName; });
    if (first == entries.cend())
        return std::nullopt;
    const bool on = first->isEnabled;
    const qsizetype place = first - entries.cbegin();
    QList<StoredSectionEntry> result;
    QSet<QString> remaining;
    for (const StoredSectionEntry& entry : entries) {
        if (entry.section != retiredSectionName) {
            result.append(entry);
            remaining.insert(entry.section);
        }
    }
    QList<StoredSectionEntry> replacements;
    for (PanelSection section : {PanelSection::devServers, PanelSection::aiUsage, PanelSection::containers}) {
        const QString name = nameOf(section);
        if (!remaining.contains(name))
            replacements.append({name, on && (section != PanelSection::containers || dockerPresent)});
    }
    // Entries before the first "servers" are never "servers", so its index
    // is still the place in the list without them.
    for (qsizetype index = 0; index < replacements.size(); ++index)
        result.insert(place + index, replacements[index]);
    return result;
}

std::optional<QByteArray> DeveloperSectionSplit::split(const QByteArray& data, bool dockerPresent)
{
    const auto entries = JsonRecords::decodeList<StoredSectionEntry>(data);
    if (!entries)
        return std::nullopt;
    const auto migrated = split(*entries, dockerPresent);
    if (!migrated)
        return std::nullopt;
    return JsonRecords::encodeList(*migrated);
}

std::optional<QStringList> DeveloperSectionSplit::renamed(const QStringList& ids)
{
    return withRenamedIds(
        ids, [](const QString& id) { return id; }, [](QString& id, const QString& to) { id = to; });
}

std::optional<QList<HubTilePreference>> DeveloperSectionSplit::renamedTiles(const QList<HubTilePreference>& tiles)
{
    return withRenamedIds(
        tiles, [](const HubTilePreference& tile) { return tile.id; },
        [](HubTilePreference& tile, const QString& to) { tile.id = to; });
}

std::optional<QJsonArray> DeveloperSectionSplit::renamedBindings(const QJsonArray& bindings)
{
    QList<QJsonObject> objects;
    for (const QJsonValue binding : bindings)
        objects.append(binding.toObject());
    const auto renamedObjects = withRenamedIds(
        objects, [](const QJsonObject& binding) { return binding.value(QStringLiteral("actionID")).toString(); },
        [](QJsonObject& binding, const QString& to) {
            binding.insert(QStringLiteral("actionID"), to);
            binding.insert(QStringLiteral("title"), renamedBindingTitle());
        });
    if (!renamedObjects)
        return std::nullopt;
    QJsonArray result;
    for (const QJsonObject& binding : *renamedObjects)
        result.append(binding);
    return result;
}

void DeveloperSectionSplit::migrateStoredChoices(Defaults& defaults, bool dockerPresent)
{
    Platform::UserDefaults& store = defaults.store();
    if (const auto stored = store.data(SettingsKeys::panelSections)) {
        if (const auto migrated = split(*stored, dockerPresent)) {
            store.setObject(SettingsKeys::panelSections, *migrated);
            Base::Log::settings().notice("Split the Developer section into three, Docker present {}",
                                         Base::pub(dockerPresent));
        }
    }
    if (const auto favourites = defaults.favouriteIds()) {
        if (const auto migrated = renamed(*favourites))
            defaults.setFavouriteIds(*migrated);
    }
    if (const auto tiles = defaults.hubTiles()) {
        if (const auto migrated = renamedTiles(*tiles))
            defaults.setHubTiles(*migrated);
    }
    if (const auto bindings = storedBindings(store)) {
        if (const auto migrated = renamedBindings(*bindings))
            store.setObject(SettingsKeys::paletteActionShortcuts, QJsonDocument(*migrated).toJson(QJsonDocument::Compact));
    }
}

} // namespace Core
