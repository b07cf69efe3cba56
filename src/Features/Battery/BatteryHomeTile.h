#pragma once

#include "Features/Battery/BatteryInfo.h"
#include "Shell/Panel/PanelTileState.h"

#include <optional>

namespace Features::Battery {

// The Battery tile of the panel's home grid: the charge, and whether the
// machine is charging or kept awake, either of which lights the tile.
class BatteryHomeTile {
public:
    static Shell::PanelTileState state(const std::optional<BatteryInfo>& battery, bool keepsAwake);
};

} // namespace Features::Battery
