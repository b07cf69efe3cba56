#include "Features/Windows/WindowLayout.h"

#include <QJsonArray>
#include <QStringList>

namespace Features::Windows {

QString WindowLayout::summary() const
{
    if (layoutSlots.isEmpty())
        return QStringLiteral("Nothing captured");
    QStringList parts;
    for (const LayoutSlot& slot : layoutSlots)
        parts.append(slot.appName + QLatin1Char(' ') + WindowPositions::title(slot.position).toLower());
    return parts.join(QStringLiteral(", "));
}

QJsonObject WindowLayout::toJson() const
{
    QJsonArray slotArray;
    for (const LayoutSlot& slot : layoutSlots)
        slotArray.append(slot.toJson());
    return {{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
            {QStringLiteral("name"), name},
            {QStringLiteral("slots"), slotArray}};
}

std::optional<WindowLayout> WindowLayout::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue slotValues = object.value(QStringLiteral("slots"));
    if (!id.isString() || !name.isString() || !slotValues.isArray())
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(id.toString());
    if (uuid.isNull())
        return std::nullopt;
    WindowLayout layout{uuid, name.toString(), {}};
    for (const QJsonValue& value : slotValues.toArray()) {
        const std::optional<LayoutSlot> slot = value.isObject() ? LayoutSlot::fromJson(value.toObject()) : std::nullopt;
        if (!slot)
            return std::nullopt;
        layout.layoutSlots.append(*slot);
    }
    return layout;
}

} // namespace Features::Windows
