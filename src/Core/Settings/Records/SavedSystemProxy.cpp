#include "Core/Settings/Records/SavedSystemProxy.h"

#include "Core/Settings/JsonRecords.h"

namespace Core {

namespace {
const QString serviceKey = QStringLiteral("service");
const QString webEnabledKey = QStringLiteral("webEnabled");
const QString webServerKey = QStringLiteral("webServer");
const QString webPortKey = QStringLiteral("webPort");
const QString secureEnabledKey = QStringLiteral("secureEnabled");
const QString secureServerKey = QStringLiteral("secureServer");
const QString securePortKey = QStringLiteral("securePort");
const QString desktopKey = QStringLiteral("desktop");
} // namespace

QJsonObject SavedSystemProxy::toJson() const
{
    QJsonObject object{
        {serviceKey, service},           {webEnabledKey, webEnabled},       {webServerKey, webServer},
        {webPortKey, int(webPort)},      {secureEnabledKey, secureEnabled}, {secureServerKey, secureServer},
        {securePortKey, int(securePort)},
    };
    if (desktop)
        object.insert(desktopKey, *desktop);
    return object;
}

std::optional<SavedSystemProxy> SavedSystemProxy::fromJson(const QJsonObject& object)
{
    const QJsonValue service = object.value(serviceKey), webEnabled = object.value(webEnabledKey),
                     webServer = object.value(webServerKey), secureEnabled = object.value(secureEnabledKey),
                     secureServer = object.value(secureServerKey);
    const auto webPort = JsonRecords::wholeNumber(object.value(webPortKey), 0, 65535);
    const auto securePort = JsonRecords::wholeNumber(object.value(securePortKey), 0, 65535);
    if (!service.isString() || !webEnabled.isBool() || !webServer.isString() || !webPort || !secureEnabled.isBool()
        || !secureServer.isString() || !securePort)
        return std::nullopt;
    const QJsonValue desktop = object.value(desktopKey);
    if (!desktop.isUndefined() && !desktop.isString())
        return std::nullopt;
    return SavedSystemProxy{service.toString(),
                            webEnabled.toBool(),
                            webServer.toString(),
                            uint16_t(*webPort),
                            secureEnabled.toBool(),
                            secureServer.toString(),
                            uint16_t(*securePort),
                            desktop.isString() ? std::optional(desktop.toString()) : std::nullopt};
}

} // namespace Core
