#include "Platform/Hardware/Drives/SmartctlReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>

#include <cmath>

namespace Platform::Linux {

namespace {

constexpr double twoToThe48 = 281474976710656.0;
constexpr double twoToThe64 = 18446744073709551616.0;

QJsonObject reportObject(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// A whole number in [lowest, above), or nothing.
std::optional<double> wholeNumber(const QJsonValue& value, double lowest, double above)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number < lowest || number >= above || number != std::floor(number))
        return std::nullopt;
    return number;
}

std::optional<uint8_t> byteValue(const QJsonValue& value)
{
    const std::optional<double> number = wholeNumber(value, 0, 256);
    return number ? std::optional(uint8_t(*number)) : std::nullopt;
}

std::optional<uint64_t> counterValue(const QJsonValue& value, double above = twoToThe64)
{
    const std::optional<double> number = wholeNumber(value, 0, above);
    return number ? std::optional(uint64_t(*number)) : std::nullopt;
}

// smartctl gives the composite temperature as kelvin minus 273 in whole
// degrees; the kelvin it came from gives the exact Celsius figure, and a
// kelvin of 0 means the drive reports none.
std::optional<double> nvmeTemperature(const QJsonValue& value)
{
    const std::optional<double> celsius = wholeNumber(value, -273, 65536 - 273);
    if (!celsius || *celsius + 273 == 0)
        return std::nullopt;
    return *celsius + 273 - 273.15;
}

template <typename T> void take(std::optional<T> value, bool& has, T& field)
{
    if (!value)
        return;
    has = true;
    field = *value;
}

// The raw values of the attribute table, the first entry of each id.
QHash<int, uint64_t> rawAttributes(const QJsonArray& table)
{
    QHash<int, uint64_t> raw;
    for (const QJsonValue& entry : table) {
        const std::optional<double> id = wholeNumber(entry[QStringLiteral("id")], 1, 256);
        const std::optional<uint64_t> value = counterValue(entry[QStringLiteral("raw")][QStringLiteral("value")], twoToThe48);
        if (id && value && !raw.contains(int(*id)))
            raw.insert(int(*id), *value);
    }
    return raw;
}

void readAttributes(const QHash<int, uint64_t>& raw, CDiskSMARTData& data)
{
    if (raw.contains(194)) {
        const uint64_t lowestByte = raw.value(194) & 0xff;
        if (lowestByte >= 1 && lowestByte <= 129)
            take(std::optional(double(lowestByte)), data.hasTemperature, data.temperatureCelsius);
    }
    if (raw.contains(9))
        take(std::optional(raw.value(9)), data.hasPowerOnHours, data.powerOnHours);
    if (raw.contains(192))
        take(std::optional(raw.value(192)), data.hasUnsafeShutdowns, data.unsafeShutdowns);
    for (const int id : {5, 197, 198}) {
        if (raw.contains(id)) {
            data.hasMediaErrors = true;
            data.mediaErrors += raw.value(id);
        }
    }
}

} // namespace

std::optional<CDiskSMARTData> SmartctlReport::nvme(const QByteArray& json)
{
    const QJsonValue found = reportObject(json).value(QStringLiteral("nvme_smart_health_information_log"));
    if (!found.isObject())
        return std::nullopt;
    const QJsonObject log = found.toObject();
    CDiskSMARTData data;
    data.criticalWarning = byteValue(log.value(QStringLiteral("critical_warning"))).value_or(0);
    take(nvmeTemperature(log.value(QStringLiteral("temperature"))), data.hasTemperature, data.temperatureCelsius);
    take(byteValue(log.value(QStringLiteral("percentage_used"))), data.hasPercentageUsed, data.percentageUsed);
    const std::optional<uint8_t> spare = byteValue(log.value(QStringLiteral("available_spare")));
    const std::optional<uint8_t> threshold = byteValue(log.value(QStringLiteral("available_spare_threshold")));
    if (spare && threshold) {
        data.hasAvailableSpare = true;
        data.availableSpare = *spare;
        data.availableSpareThreshold = *threshold;
    }
    take(counterValue(log.value(QStringLiteral("power_on_hours"))), data.hasPowerOnHours, data.powerOnHours);
    take(counterValue(log.value(QStringLiteral("unsafe_shutdowns"))), data.hasUnsafeShutdowns, data.unsafeShutdowns);
    take(counterValue(log.value(QStringLiteral("media_errors"))), data.hasMediaErrors, data.mediaErrors);
    return data;
}

std::optional<CDiskSMARTData> SmartctlReport::ata(const QByteArray& json)
{
    const QJsonObject report = reportObject(json);
    const QJsonValue passed = report.value(QStringLiteral("smart_status"))[QStringLiteral("passed")];
    const QJsonValue table = report.value(QStringLiteral("ata_smart_attributes"))[QStringLiteral("table")];
    if (!passed.isBool() && !table.isArray())
        return std::nullopt;
    CDiskSMARTData data;
    if (passed.isBool())
        data.criticalWarning = passed.toBool() ? 0 : 1;
    if (table.isArray())
        readAttributes(rawAttributes(table.toArray()), data);
    return data;
}

} // namespace Platform::Linux
