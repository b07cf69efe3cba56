#pragma once

#include "Features/SystemMonitor/Page/SystemCardFace.h"
#include "Core/Readings/Sensors/FanReading.h"

#include <QList>

#include <optional>

namespace Features::SystemMonitor {

// The System page's fan card: the fastest fan's speed and where it lies in
// its range.
class FanCard {
public:
    struct Readings {
        QList<Core::FanReading> fans;
        bool isAvailable = false; // the last poll read the sensors
        bool isRunning = false;   // the sensor service polls
        bool sensorsEnabled = true;
        bool reportsNoSensors = false; // the machine has none to read
    };

    static SystemCardFace face(const Readings& readings);
    // The fan with the greatest current speed, the earlier on a tie; a fan
    // without a speed counts as -1.
    static std::optional<Core::FanReading> fastest(const QList<Core::FanReading>& fans);
    // Where the current speed lies between minimum and maximum, 0...1; 0
    // unless all three are known and the range is not empty.
    static double barFraction(const Core::FanReading& fan);
};

} // namespace Features::SystemMonitor
