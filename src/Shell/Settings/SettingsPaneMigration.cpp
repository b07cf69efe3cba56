#include "Shell/Settings/SettingsPaneMigration.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace Shell {

namespace {

const QString settingsPrefix = QStringLiteral("settings.");
const QString& actionShortcutsKey = Core::SettingsKeys::paletteActionShortcuts;
const QString actionHistoryKey = QStringLiteral("palette.actionHistory");
const QString radialWedgesKey = QStringLiteral("radial.wedges");

bool holdsTexts(const QJsonObject& object, std::initializer_list<const char*> members)
{
    return std::all_of(members.begin(), members.end(),
                       [&](const char* member) { return object.value(QLatin1StringView(member)).isString(); });
}

// Every element a binding {actionID, shortcut, title} the shortcut store reads.
bool isBindingList(const QJsonArray& records)
{
    return std::all_of(records.begin(), records.end(), [](const QJsonValue& record) {
        const QJsonObject object = record.toObject();
        return record.isObject() && holdsTexts(object, {"actionID", "title"})
               && Core::GlobalShortcut::fromJson(object.value(QStringLiteral("shortcut")).toObject());
    });
}

// Every element an empty slot (null) or a wedge {actionID, label, title,
// symbol, optional iconPath}.
bool isWedgeList(const QJsonArray& wedges)
{
    return std::all_of(wedges.begin(), wedges.end(), [](const QJsonValue& slot) {
        if (slot.isNull())
            return true;
        const QJsonObject object = slot.toObject();
        const QJsonValue iconPath = object.value(QStringLiteral("iconPath"));
        return slot.isObject() && holdsTexts(object, {"actionID", "label", "title", "symbol"})
               && (iconPath.isUndefined() || iconPath.isNull() || iconPath.isString());
    });
}

// The stored JSON array under the key when it is one the check accepts.
std::optional<QJsonArray> storedArray(const Platform::UserDefaults& store, const QString& key,
                                      bool (*accepts)(const QJsonArray&))
{
    const std::optional<QByteArray> data = store.data(key);
    if (!data)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || !accepts(document.array()))
        return std::nullopt;
    return document.array();
}

QMap<QString, double> storedHistory(const Platform::UserDefaults& store)
{
    const auto stored = store.object(actionHistoryKey);
    const auto* entries = stored ? stored->dictionary() : nullptr;
    if (!entries)
        return {};
    QMap<QString, double> history;
    for (auto entry = entries->cbegin(); entry != entries->cend(); ++entry) {
        const std::optional<double> time = entry.value().toReal();
        if (!time)
            return {};
        history.insert(entry.key(), *time);
    }
    return history;
}

} // namespace

const QMap<QString, QString>& SettingsPaneMigration::renamedPanes()
{
    static const QMap<QString, QString> panes{
        {QStringLiteral("Tools"), QStringLiteral("Shelf and Scratchpad")},
        {QStringLiteral("Power"), QStringLiteral("Keep Awake")},
    };
    return panes;
}

QString SettingsPaneMigration::renamedID(const QString& id)
{
    if (!id.startsWith(settingsPrefix))
        return id;
    const auto renamed = renamedPanes().constFind(id.mid(settingsPrefix.size()));
    return renamed == renamedPanes().cend() ? id : settingsPrefix + *renamed;
}

std::optional<QStringList> SettingsPaneMigration::renamed(const QStringList& ids)
{
    if (std::none_of(ids.cbegin(), ids.cend(), [](const QString& id) { return renamedID(id) != id; }))
        return std::nullopt;
    QStringList result;
    QSet<QString> seen;
    for (const QString& id : ids) {
        const QString renamed = renamedID(id);
        if (!seen.contains(renamed)) {
            seen.insert(renamed);
            result.append(renamed);
        }
    }
    return result;
}

std::optional<QMap<QString, double>> SettingsPaneMigration::renamedHistory(const QMap<QString, double>& history)
{
    const QStringList ids = history.keys();
    if (std::none_of(ids.cbegin(), ids.cend(), [](const QString& id) { return renamedID(id) != id; }))
        return std::nullopt;
    QMap<QString, double> result;
    for (auto entry = history.cbegin(); entry != history.cend(); ++entry) {
        const QString id = renamedID(entry.key());
        const auto kept = result.constFind(id);
        if (kept == result.cend() || *kept < entry.value())
            result.insert(id, entry.value());
    }
    return result;
}

std::optional<QJsonArray> SettingsPaneMigration::renamedRecords(const QJsonArray& records, bool dropRepeats)
{
    const QString idMember = QStringLiteral("actionID");
    if (std::none_of(records.begin(), records.end(), [&](const QJsonValue& record) {
            const QString id = record.toObject().value(idMember).toString();
            return record.isObject() && renamedID(id) != id;
        }))
        return std::nullopt;
    QJsonArray result;
    QSet<QString> seen;
    for (const QJsonValue& record : records) {
        if (!record.isObject()) {
            result.append(record);
            continue;
        }
        QJsonObject object = record.toObject();
        const QString id = object.value(idMember).toString();
        const QString renamed = renamedID(id);
        if (renamed != id) {
            object.insert(idMember, renamed);
            object.insert(QStringLiteral("title"), renamed.mid(settingsPrefix.size()) + QStringLiteral(" settings"));
        }
        if (dropRepeats && seen.contains(renamed))
            continue;
        seen.insert(renamed);
        result.append(object);
    }
    return result;
}

QStringList SettingsPaneMigration::migrateStoredIDs(Platform::UserDefaults& store)
{
    QStringList changed;
    const auto favourites = store.object(Core::SettingsKeys::favouritesIds);
    if (const auto ids = favourites ? favourites->toStringList() : std::nullopt) {
        if (const auto renamedIDs = renamed(*ids)) {
            store.setObject(Core::SettingsKeys::favouritesIds, Platform::SettingsValue(*renamedIDs));
            changed.append(QStringLiteral("favourites"));
        }
    }
    if (const auto bindings = storedArray(store, actionShortcutsKey, isBindingList)) {
        if (const auto renamedBindings = renamedRecords(*bindings, true)) {
            store.setObject(actionShortcutsKey, QJsonDocument(*renamedBindings).toJson(QJsonDocument::Compact));
            changed.append(QStringLiteral("action shortcuts"));
        }
    }
    if (const auto history = renamedHistory(storedHistory(store))) {
        Platform::SettingsValue::Dictionary dictionary;
        for (auto entry = history->cbegin(); entry != history->cend(); ++entry)
            dictionary.insert(entry.key(), Platform::SettingsValue(entry.value()));
        store.setObject(actionHistoryKey, dictionary);
        changed.append(QStringLiteral("history"));
    }
    if (const auto wedges = storedArray(store, radialWedgesKey, isWedgeList)) {
        if (const auto renamedWedges = renamedRecords(*wedges, false)) {
            store.setObject(radialWedgesKey, QJsonDocument(*renamedWedges).toJson(QJsonDocument::Compact));
            changed.append(QStringLiteral("radial wedges"));
        }
    }
    if (!changed.isEmpty())
        Base::Log::settings().notice("Renamed split Settings panes in: {}", Base::pub(changed.join(QStringLiteral(", "))));
    return changed;
}

} // namespace Shell
