#include "Core/Readings/Sensors/SensorUnit.h"

#include "Base/Text/FixedDecimals.h"

#include <cmath>

namespace Core {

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
    case SensorUnit::celsius: return Base::FixedDecimals::text(value, 0) + QStringLiteral("\u00B0C");
    case SensorUnit::watts: return Base::FixedDecimals::text(value, 1) + QStringLiteral(" W");
    case SensorUnit::volts: return Base::FixedDecimals::text(value, 2) + QStringLiteral(" V");
    case SensorUnit::rpm: break;
    }
    // Fan speeds come within 0...30000; anything that would not fit a whole
    // number is printed as it is rather than converted.
    if (!std::isfinite(value) || std::fabs(value) >= 9e18)
        return Base::FixedDecimals::text(value, 0) + QStringLiteral(" RPM");
    return QStringLiteral("%1 RPM").arg(std::llround(value));
}

} // namespace Core
