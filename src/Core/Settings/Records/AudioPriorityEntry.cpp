#include "Core/Settings/Records/AudioPriorityEntry.h"

#include <QJsonValue>

namespace Core {

QJsonObject AudioPriorityEntry::toJson() const
{
    return QJsonObject{{QStringLiteral("uid"), uid}, {QStringLiteral("name"), name}};
}

std::optional<AudioPriorityEntry> AudioPriorityEntry::fromJson(const QJsonObject& object)
{
    const QJsonValue uid = object.value(QStringLiteral("uid"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!uid.isString() || !name.isString())
        return std::nullopt;
    return AudioPriorityEntry{uid.toString(), name.toString()};
}

} // namespace Core
