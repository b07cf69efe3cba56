#include "Features/Battery/BatteryCardFigures.h"

#include "Base/Text/FixedDecimals.h"
#include "Features/Battery/BatteryInfo.h"

#include <algorithm>
#include <cmath>

namespace Features::Battery {

const QString& BatteryCardFigures::missing()
{
    static const QString dash = QStringLiteral("—");
    return dash;
}

QString BatteryCardFigures::stateText(const BatteryInfo& info)
{
    if (info.isCharging)
        return QStringLiteral("Charging");
    if (info.powerSource == BatteryInfo::PowerSource::battery)
        return QStringLiteral("On battery");
    if (info.percentage < 100)
        return QStringLiteral("Plugged in, not charging");
    return QStringLiteral("Charged");
}

BatteryCardFigures::ChargeColour BatteryCardFigures::chargeColour(const BatteryInfo& info)
{
    if (info.powerSource == BatteryInfo::PowerSource::adapter)
        return ChargeColour::green;
    if (info.percentage <= 10)
        return ChargeColour::red;
    if (info.percentage <= 20)
        return ChargeColour::orange;
    return ChargeColour::accent;
}

double BatteryCardFigures::chargeFraction(const BatteryInfo& info)
{
    return std::clamp(info.percentage, 0, 100) / 100.0;
}

QString BatteryCardFigures::cycles(const BatteryInfo& info)
{
    return info.cycleCount ? QString::number(*info.cycleCount) : missing();
}

QString BatteryCardFigures::capacity(const BatteryInfo& info)
{
    return info.healthPercentage ? QString::number(*info.healthPercentage) + u'%' : missing();
}

QString BatteryCardFigures::temperature(const BatteryInfo& info)
{
    return info.temperatureCelsius ? Base::FixedDecimals::text(*info.temperatureCelsius, 1) + QStringLiteral("°C") : missing();
}

bool BatteryCardFigures::showsElectrical(const BatteryInfo& info)
{
    return info.volts || info.amps;
}

QString BatteryCardFigures::volts(const BatteryInfo& info)
{
    return info.volts ? Base::FixedDecimals::text(*info.volts, 2) + QStringLiteral(" V") : missing();
}

QString BatteryCardFigures::amps(const BatteryInfo& info)
{
    return info.amps ? Base::FixedDecimals::text(std::abs(*info.amps), 2) + QStringLiteral(" A") : missing();
}

QString BatteryCardFigures::watts(const BatteryInfo& info)
{
    return info.watts ? Base::FixedDecimals::text(*info.watts, 1) + QStringLiteral(" W") : missing();
}

QString BatteryCardFigures::adapterLine(const BatteryInfo& info)
{
    if (!info.adapter)
        return {};
    const auto label = info.adapter->label();
    if (!label)
        return {};
    return info.adapter->name ? *info.adapter->name + QStringLiteral(", ") + *label : *label;
}

} // namespace Features::Battery
