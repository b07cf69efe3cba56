#include "Features/SystemMonitor/Sensors/SensorSettings.h"

#include "Platform/Settings/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace Features::SystemMonitor {

const QString SensorSettings::pollIntervalKey = QStringLiteral("sensors.pollInterval");

double SensorSettings::pollInterval(std::optional<double> stored)
{
    if (!stored || std::isnan(*stored) || *stored <= 0)
        return 5;
    return std::clamp(*stored, 2.0, 30.0);
}

double SensorSettings::pollInterval(const Platform::UserDefaults& store)
{
    const auto value = store.object(pollIntervalKey);
    return pollInterval(value ? value->toReal() : std::nullopt);
}

} // namespace Features::SystemMonitor
