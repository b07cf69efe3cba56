#include "Platform/Displays/OutputPlacement.h"

namespace Platform {

QJsonObject OutputPlacement::toJson() const
{
    return {{QStringLiteral("output"), double(output)}, {QStringLiteral("connector"), connector},
            {QStringLiteral("key"), key},               {QStringLiteral("name"), name},
            {QStringLiteral("builtIn"), isBuiltIn},     {QStringLiteral("crtc"), double(crtc)},
            {QStringLiteral("mode"), double(mode)},     {QStringLiteral("x"), x},
            {QStringLiteral("y"), y},                   {QStringLiteral("rotation"), int(rotation)}};
}

std::optional<OutputPlacement> OutputPlacement::fromJson(const QJsonObject& json)
{
    OutputPlacement placement;
    placement.connector = json.value(QStringLiteral("connector")).toString();
    if (placement.connector.isEmpty())
        return std::nullopt;
    placement.output = uint32_t(json.value(QStringLiteral("output")).toDouble());
    placement.key = json.value(QStringLiteral("key")).toString();
    placement.name = json.value(QStringLiteral("name")).toString();
    placement.isBuiltIn = json.value(QStringLiteral("builtIn")).toBool();
    placement.crtc = uint32_t(json.value(QStringLiteral("crtc")).toDouble());
    placement.mode = uint32_t(json.value(QStringLiteral("mode")).toDouble());
    placement.x = json.value(QStringLiteral("x")).toInt();
    placement.y = json.value(QStringLiteral("y")).toInt();
    placement.rotation = uint16_t(json.value(QStringLiteral("rotation")).toInt(1));
    return placement;
}

} // namespace Platform
