#pragma once

#include "Features/SystemMonitor/Page/SystemCardFace.h"
#include "Platform/Hardware/MemoryUsage.h"

#include <QList>

#include <optional>

namespace Features::SystemMonitor {

// The System page's memory card: what is in use, its history, the total,
// swap, and the pressure as badge.
class MemoryCard {
public:
    struct Readings {
        std::optional<Platform::MemoryUsage> memory;
        QList<double> memoryHistory;
    };

    static SystemCardFace face(const Readings& readings);
    static QString swapLine(const std::optional<Platform::SwapUsage>& swap);
};

} // namespace Features::SystemMonitor
