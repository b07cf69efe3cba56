#include "Core/Settings/Records/Threshold.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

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
    return Threshold{QString::fromUtf8(id), QString::fromUtf8(title), on, value, direction, hysteresis, cooldown,
                     unit, duration};
}

const QString unprintableValue = QStringLiteral("\u2014");

// Halves away from zero; nothing past what a 64-bit integer holds, checked
// before the conversion.
std::optional<qint64> roundedWhole(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value);
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (rounded >= limit || rounded < -limit)
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

QString thresholdLevelName(qint64 level)
{
    switch (level) {
    case 0: return QStringLiteral("Normal");
    case 1: return QStringLiteral("Caution");
    case 2: return QStringLiteral("Critical");
    default: return QString::number(level);
    }
}

struct ThresholdLooks {
    const char* id;
    const char* category;
    const char* symbol;
};

constexpr ThresholdLooks thresholdLooks[] = {
    {"battery.low", "Battery", "battery.25"},
    {"disk.free", "Storage", "internaldrive"},
    {"cpu.high", "CPU", "cpu"},
    {"temperature.high", "Temperature", "thermometer.medium"},
    {"memory.pressure", "Memory pressure", "memorychip"},
    {"bluetooth.low", "Bluetooth accessories", "headphones"},
};

const ThresholdLooks* looksOf(const QString& id)
{
    for (const ThresholdLooks& looks : thresholdLooks) {
        if (id == QLatin1StringView(looks.id))
            return &looks;
    }
    return nullptr;
}

} // namespace

const Threshold* Threshold::find(const QList<Threshold>& thresholds, const QString& id)
{
    const auto found = std::find_if(thresholds.cbegin(), thresholds.cend(),
                                    [&id](const Threshold& threshold) { return threshold.id == id; });
    return found == thresholds.cend() ? nullptr : &*found;
}

QString Threshold::format(Unit unit, double value)
{
    const auto whole = roundedWhole(value);
    if (!whole)
        return unprintableValue;
    if (unit == Unit::celsius)
        return QString::asprintf("%.0f", value) + QStringLiteral("\u00B0C");
    return unit == Unit::level ? thresholdLevelName(*whole) : QString::number(*whole) + QLatin1Char('%');
}

QString Threshold::summary() const
{
    if (unit == Unit::level)
        return format(unit, value);
    QString text = (direction == Direction::above ? QStringLiteral("Above ") : QStringLiteral("Below "))
                   + format(unit, value);
    if (duration && *duration > 0)
        text += QStringLiteral(" for ") + durationLabel(*duration);
    return text;
}

QString Threshold::durationLabel(double seconds)
{
    const auto minutes = roundedWhole(seconds / 60);
    if (!minutes)
        return unprintableValue;
    return *minutes == 1 ? QStringLiteral("1 minute") : QString::number(*minutes) + QStringLiteral(" minutes");
}

QString Threshold::message(double reading) const
{
    if (unit == Unit::level)
        return QStringLiteral("Memory pressure is ") + format(unit, reading).toLower() + QLatin1Char('.');
    return QStringLiteral("Now ") + format(unit, reading)
           + (direction == Direction::below ? QStringLiteral(", under ") : QStringLiteral(", over "))
           + format(unit, value) + QLatin1Char('.');
}

QString Threshold::category() const
{
    const ThresholdLooks* looks = looksOf(id);
    return looks ? QString::fromUtf8(looks->category) : QStringLiteral("Other");
}

QString Threshold::symbol() const
{
    const ThresholdLooks* looks = looksOf(id);
    return looks ? QString::fromUtf8(looks->symbol) : QStringLiteral("bell");
}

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
        builtIn("temperature.high", "The computer is running hot", false, 95, above, 5, 900, Unit::celsius),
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
