#pragma once

#include "Features/SystemMonitor/Page/SystemCardFace.h"
#include "Core/Readings/Sensors/SensorReading.h"
#include "Platform/Hardware/CPU/CPUBreakdown.h"
#include "Platform/Hardware/LoadAverage.h"

#include <QList>

#include <optional>

namespace Features::SystemMonitor {

// The System page's processor card: usage, its history, the load against
// the cores and the user/system split, with the hottest CPU sensor as badge.
class CPUCard {
public:
    struct Readings {
        std::optional<double> cpuUsage;
        QList<double> cpuHistory;
        std::optional<Platform::LoadAverage> loadAverage;
        std::optional<Platform::CPUBreakdown> cpuBreakdown;
        QList<Core::SensorReading> temperatures;
    };

    static SystemCardFace face(const Readings& readings);
    // "Load 3.4 on 8 cores", orange above the core count; "Load —" without.
    static SystemCardFace::Caption loadLine(const std::optional<Platform::LoadAverage>& load);
};

} // namespace Features::SystemMonitor
