#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::SystemMonitor {

// The monitor's keys over the one settings store.
class SystemMonitorSettings {
public:
    // Whether the sensors are read at all; on unless a switch says off.
    static inline const Core::Setting<bool> sensorsEnabled{QStringLiteral("sensors.enabled"), true,
                                                           Core::Rules::switchValue()};
    // Seconds between sensor polls: 5 when absent, 0, negative or not a
    // number, else held within 2...30.
    static inline const Core::Setting<double> sensorsPollInterval{QStringLiteral("sensors.pollInterval"), 5,
                                                                  Core::Rules::positiveWithin(2, 30)};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::SystemMonitor
