#include "Core/Settings/Records/StoredSectionEntry.h"

#include <QJsonValue>

namespace Core {

QJsonObject StoredSectionEntry::toJson() const
{
    return QJsonObject{{QStringLiteral("section"), section}, {QStringLiteral("isEnabled"), isEnabled}};
}

std::optional<StoredSectionEntry> StoredSectionEntry::fromJson(const QJsonObject& object)
{
    const QJsonValue section = object.value(QStringLiteral("section"));
    const QJsonValue isEnabled = object.value(QStringLiteral("isEnabled"));
    if (!section.isString() || !isEnabled.isBool())
        return std::nullopt;
    return StoredSectionEntry{section.toString(), isEnabled.toBool()};
}

} // namespace Core
