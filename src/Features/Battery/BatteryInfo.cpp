#include "Features/Battery/BatteryInfo.h"

#include "Base/Text/FixedDecimals.h"

#include <algorithm>

namespace Features::Battery {

std::optional<QString> BatteryInfo::powerLabel() const
{
    if (!watts || *watts <= 0.05)
        return std::nullopt;
    const bool out = isDischarging ? *isDischarging : (amps && *amps < 0);
    return Base::FixedDecimals::text(*watts, 1) + QStringLiteral(" W ") + (out ? QStringLiteral("out") : QStringLiteral("in"));
}

std::optional<QString> BatteryInfo::timeLabel() const
{
    if (!timeRemaining || !(*timeRemaining > 0))
        return std::nullopt;
    // Bounded, so that the conversion to a whole number stays defined.
    const auto minutes = qint64(std::min(*timeRemaining, 1e12) / 60);
    return QString::asprintf("%lld:%02lld", minutes / 60, minutes % 60)
           + (isCharging ? QStringLiteral(" to full") : QStringLiteral(" left"));
}

std::optional<QString> BatteryInfo::capacityLabel() const
{
    if (!chargeCapacityMilliampHours || !designCapacityMilliampHours || *designCapacityMilliampHours <= 0)
        return std::nullopt;
    return QStringLiteral("%1 of %2 mAh").arg(*chargeCapacityMilliampHours).arg(*designCapacityMilliampHours);
}

} // namespace Features::Battery
