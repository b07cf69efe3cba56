#include "Core/Settings/Records/HubTilePreference.h"

#include <QJsonValue>
#include <QSet>

namespace Core {

QJsonObject HubTilePreference::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("isEnabled"), isEnabled}};
}

std::optional<HubTilePreference> HubTilePreference::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue isEnabled = object.value(QStringLiteral("isEnabled"));
    if (!id.isString() || !isEnabled.isBool())
        return std::nullopt;
    return HubTilePreference{id.toString(), isEnabled.toBool()};
}

QList<HubTilePreference> HubTilePreference::defaults(const QStringList& known)
{
    QList<HubTilePreference> result;
    for (const QString& id : known)
        result.append({id, true});
    return result;
}

QList<HubTilePreference> HubTilePreference::reconciled(const QList<HubTilePreference>& stored, const QStringList& known)
{
    const QSet<QString> knownIds(known.cbegin(), known.cend());
    QSet<QString> taken;
    QList<HubTilePreference> result;
    for (const HubTilePreference& preference : stored) {
        if (knownIds.contains(preference.id) && !taken.contains(preference.id)) {
            taken.insert(preference.id);
            result.append(preference);
        }
    }
    for (const QString& id : known) {
        if (!taken.contains(id)) {
            taken.insert(id);
            result.append({id, true});
        }
    }
    return result;
}

} // namespace Core
