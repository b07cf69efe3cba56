#include "Platform/Hardware/Drives/UDisksAtaReport.h"

#include <QMetaType>

#include <cmath>

namespace Platform::Linux {

namespace {

// A property of exactly this D-Bus type, or nothing.
template <typename T> std::optional<T> typed(const QVariantMap& properties, const char* name)
{
    const QVariant value = properties.value(QLatin1String(name));
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

// A drive's self-test that ended in an error, or one it calls fatal.
bool selfTestFailed(const QString& status)
{
    return status == QLatin1String("fatal") || status.startsWith(QLatin1String("error"));
}

} // namespace

std::optional<CDiskSMARTData> UDisksAtaReport::ata(const QVariantMap& properties)
{
    if (!typed<bool>(properties, "SmartSupported").value_or(false) || !typed<bool>(properties, "SmartEnabled").value_or(false)
        || typed<quint64>(properties, "SmartUpdated").value_or(0) == 0)
        return std::nullopt;
    CDiskSMARTData data;
    const bool failing = typed<bool>(properties, "SmartFailing").value_or(false);
    data.criticalWarning = failing || selfTestFailed(typed<QString>(properties, "SmartSelftestStatus").value_or(QString())) ? 1 : 0;
    // Kelvin; 0 when the drive reports none.
    if (const std::optional<double> kelvin = typed<double>(properties, "SmartTemperature");
        kelvin && std::isfinite(*kelvin) && *kelvin > 0 && *kelvin < 1000) {
        data.hasTemperature = true;
        data.temperatureCelsius = *kelvin - 273.15;
    }
    if (const std::optional<quint64> seconds = typed<quint64>(properties, "SmartPowerOnSeconds"); seconds && *seconds > 0) {
        data.hasPowerOnHours = true;
        data.powerOnHours = *seconds / 3600;
    }
    // -1 when unknown.
    if (const std::optional<qint64> bad = typed<qint64>(properties, "SmartNumBadSectors"); bad && *bad >= 0) {
        data.hasMediaErrors = true;
        data.mediaErrors = uint64_t(*bad);
    }
    return data;
}

} // namespace Platform::Linux
