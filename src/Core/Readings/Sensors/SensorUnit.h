#pragma once

#include <QString>

namespace Core {

enum class SensorUnit { celsius, watts, volts, rpm };

class SensorUnits {
public:
    static QString rawValue(SensorUnit unit);
    // The one text of a sensor value: 52°C, 3.5 W, 12.35 V, 1235 RPM.
    static QString format(SensorUnit unit, double value);
};

} // namespace Core
