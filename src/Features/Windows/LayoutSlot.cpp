#include "Features/Windows/LayoutSlot.h"

namespace Features::Windows {

QJsonObject LayoutSlot::toJson() const
{
    return {{QStringLiteral("bundleID"), desktopID},
            {QStringLiteral("appName"), appName},
            {QStringLiteral("position"), WindowPositions::rawValue(position)}};
}

std::optional<LayoutSlot> LayoutSlot::fromJson(const QJsonObject& object)
{
    const QJsonValue desktopID = object.value(QStringLiteral("bundleID"));
    const QJsonValue appName = object.value(QStringLiteral("appName"));
    const QJsonValue position = object.value(QStringLiteral("position"));
    if (!desktopID.isString() || !appName.isString() || !position.isString())
        return std::nullopt;
    const std::optional<WindowPosition> known = WindowPositions::fromRawValue(position.toString());
    if (!known)
        return std::nullopt;
    return LayoutSlot{desktopID.toString(), appName.toString(), *known};
}

} // namespace Features::Windows
