#include "Core/Settings/Records/Threshold.h"

#include "Base/Text/PlatformWording.h"

#include <QJsonValue>

#include <algorithm>

namespace Core {

namespace {

const QString idKey = QStringLiteral("id");
const QString titleKey = QStringLiteral("title");
const QString isEnabledKey = QStringLiteral("isEnabled");
const QString valueKey = QStringLiteral("value");
const QString directionKey = QStringLiteral("direction");
const QString hysteresisKey = QStringLiteral("hysteresis");
const QString cooldownKey = QStringLiteral("cooldown");
const QString unitKey = QStringLiteral("unit");
const QString durationKey = QStringLiteral("duration");

template <typename Enum> std::optional<Enum> enumMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? enumFromName<Enum>(value.toString()) : std::nullopt;
}

constexpr auto above = Threshold::Direction::above;
constexpr auto below = Threshold::Direction::below;

Threshold builtIn(const char* id, const char* title, bool on, double value, Threshold::Direction direction,
                  double hysteresis, double cooldown, Threshold::Unit unit, std::optional<double> duration = {})
{
    return Threshold{QString::fromUtf8(id), Base::PlatformWording::text(QString::fromUtf8(title)), on, value, direction, hysteresis, cooldown,
                     unit, duration};
}

} // namespace

QJsonObject Threshold::toJson() const
{
    QJsonObject object{
        {idKey, id},
        {titleKey, title},
        {isEnabledKey, isEnabled},
        {valueKey, value},
        {directionKey, nameOf(direction)},
        {hysteresisKey, hysteresis},
        {cooldownKey, cooldown},
        {unitKey, nameOf(unit)},
    };
    if (duration)
        object.insert(durationKey, *duration);
    return object;
}

std::optional<Threshold> Threshold::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(idKey);
    const QJsonValue title = object.value(titleKey);
    const QJsonValue isEnabled = object.value(isEnabledKey);
    const QJsonValue value = object.value(valueKey);
    const QJsonValue hysteresis = object.value(hysteresisKey);
    const QJsonValue cooldown = object.value(cooldownKey);
    const QJsonValue duration = object.value(durationKey);
    const auto direction = enumMember<Direction>(object, directionKey);
    const auto unit = enumMember<Unit>(object, unitKey);
    const bool hasDuration = duration.isDouble();
    const bool durationFits = hasDuration || duration.isUndefined() || duration.isNull();
    if (!id.isString() || !title.isString() || !isEnabled.isBool() || !value.isDouble() || !direction
        || !hysteresis.isDouble() || !cooldown.isDouble() || !unit || !durationFits)
        return std::nullopt;
    Threshold threshold;
    threshold.id = id.toString();
    threshold.title = title.toString();
    threshold.isEnabled = isEnabled.toBool();
    threshold.value = value.toDouble();
    threshold.direction = *direction;
    threshold.hysteresis = hysteresis.toDouble();
    threshold.cooldown = cooldown.toDouble();
    threshold.unit = *unit;
    if (hasDuration)
        threshold.duration = duration.toDouble();
    return threshold;
}

const QList<Threshold>& Threshold::defaults()
{
    static const QList<Threshold> thresholds{
        builtIn("battery.low", "Battery is low", true, 20, below, 5, 1800, Unit::percent),
        builtIn("disk.free", "Disk is nearly full", true, 10, below, 3, 21600, Unit::percent),
        builtIn("memory.pressure", "Memory pressure is critical", true, 2, above, 1, 1800, Unit::level),
        builtIn("cpu.high", "CPU has been busy", false, 90, above, 15, 900, Unit::percent, 300),
        builtIn("temperature.high", "The Mac is running hot", false, 95, above, 5, 900, Unit::celsius),
        builtIn("bluetooth.low", "An accessory is low on battery", true, 20, below, 10, 21600, Unit::percent),
    };
    return thresholds;
}

QList<Threshold> Threshold::laidOverDefaults(const QList<Threshold>& stored)
{
    QList<Threshold> result = defaults();
    for (Threshold& threshold : result) {
        const auto entry = std::find_if(stored.cbegin(), stored.cend(),
                                        [&](const Threshold& candidate) { return candidate.id == threshold.id; });
        if (entry == stored.cend())
            continue;
        threshold.isEnabled = entry->isEnabled;
        threshold.value = entry->value;
        if (threshold.duration && entry->duration)
            threshold.duration = entry->duration;
    }
    return result;
}

} // namespace Core
