#pragma once

#include "Features/SystemMonitor/Page/SystemCardFace.h"
#include "Core/Readings/Sensors/SensorReading.h"
#include "Platform/Hardware/GPU/GPUDetails.h"

#include <QList>

#include <optional>

namespace Features::SystemMonitor {

// The System page's graphics card: usage, its history, how busy it is and
// its core count, with the GPU sensor as badge.
class GPUCard {
public:
    struct Readings {
        std::optional<double> gpuUsage;
        QList<double> gpuHistory;
        std::optional<Platform::GPUDetails> gpu;
        QList<Core::SensorReading> temperatures;
    };

    static SystemCardFace face(const Readings& readings);
    // "Not reporting", "Idle" below 0.05, "In use" below 0.6, else "Busy".
    static QString stateLine(std::optional<double> usage);
};

} // namespace Features::SystemMonitor
