#include "Platform/Displays/GammaRamps.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

QJsonArray rampToJson(const QList<uint16_t>& ramp)
{
    QJsonArray array;
    for (uint16_t value : ramp)
        array.append(int(value));
    return array;
}

std::optional<QList<uint16_t>> rampFromJson(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<uint16_t> ramp;
    for (const QJsonValue& step : value.toArray()) {
        const double number = step.toDouble(-1);
        if (number < 0 || number > 65535 || number != std::floor(number))
            return std::nullopt;
        ramp.append(uint16_t(number));
    }
    return ramp;
}

} // namespace

GammaRamps GammaRamps::linear(int size, double ceiling)
{
    GammaRamps ramps;
    const double top = std::clamp(ceiling, 0.0, 1.0) * 65535.0;
    for (int i = 0; i < size; ++i) {
        const auto value = uint16_t(std::lround(size > 1 ? top * i / (size - 1) : top));
        ramps.red.append(value);
    }
    ramps.green = ramps.red;
    ramps.blue = ramps.red;
    return ramps;
}

QJsonObject GammaRamps::toJson() const
{
    return {{QStringLiteral("red"), rampToJson(red)},
            {QStringLiteral("green"), rampToJson(green)},
            {QStringLiteral("blue"), rampToJson(blue)}};
}

std::optional<GammaRamps> GammaRamps::fromJson(const QJsonObject& json)
{
    const auto red = rampFromJson(json.value(QStringLiteral("red")));
    const auto green = rampFromJson(json.value(QStringLiteral("green")));
    const auto blue = rampFromJson(json.value(QStringLiteral("blue")));
    if (!red || !green || !blue)
        return std::nullopt;
    GammaRamps ramps{*red, *green, *blue};
    if (!ramps.isValid())
        return std::nullopt;
    return ramps;
}

} // namespace Platform
