#pragma once

#include "Platform/Hardware/MemoryUsage.h"
#include "Shell/Panel/PanelTileState.h"

#include <optional>

namespace Features::SystemMonitor {

// The System tile of the panel's home grid: memory under pressure outranks
// the CPU figure, and either lights the tile.
class SystemHomeTile {
public:
    static Shell::PanelTileState state(const std::optional<Platform::MemoryUsage>& memory,
                                       std::optional<double> cpuFraction);
};

} // namespace Features::SystemMonitor
