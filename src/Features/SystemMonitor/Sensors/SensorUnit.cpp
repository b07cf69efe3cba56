#include "Features/SystemMonitor/Sensors/SensorUnit.h"

#include <cmath>

namespace Features::SystemMonitor {

QString SensorUnits::rawValue(SensorUnit unit)
{
    switch (unit) {
    case SensorUnit::celsius: return QStringLiteral("celsius");
    case SensorUnit::watts: return QStringLiteral("watts");
    case SensorUnit::volts: return QStringLiteral("volts");
    case SensorUnit::rpm: break;
    }
    return QStringLiteral("rpm");
}

QString SensorUnits::format(SensorUnit unit, double value)
{
    switch (unit) {
    case SensorUnit::celsius: return QString::asprintf("%.0f", value) + QStringLiteral("\u00B0C");
    case SensorUnit::watts: return QString::asprintf("%.1f W", value);
    case SensorUnit::volts: return QString::asprintf("%.2f V", value);
    case SensorUnit::rpm: break;
    }
    // Fan speeds come within 0...30000; anything that would not fit a whole
    // number is printed as it is rather than converted.
    if (!std::isfinite(value) || std::fabs(value) >= 9e18)
        return QString::asprintf("%.0f RPM", value);
    return QStringLiteral("%1 RPM").arg(std::llround(value));
}

} // namespace Features::SystemMonitor
