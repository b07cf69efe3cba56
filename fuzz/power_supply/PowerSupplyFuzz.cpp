#include "FuzzTarget.h"

#include "Features/Battery/BatteryReading.h"
#include "Platform/Devices/PowerSupply.h"

// A power supply's uevent file, written by drivers of every quality.
TESSARY_FUZZ_TARGET(PowerSupply)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const auto battery = Platform::PowerSupply::fromUevent(QStringLiteral("BAT0"), bytes);
    const auto adapter = Platform::PowerSupply::fromUevent(QStringLiteral("AC"), bytes);
    if (const auto info = Features::Battery::BatteryReading::fromSupplies({battery, adapter})) {
        (void)info->powerLabel();
        (void)info->timeLabel();
        (void)info->capacityLabel();
    }
    if (const auto rating = Features::Battery::BatteryReading::adapter(adapter))
        (void)rating->label();
    return 0;
}
