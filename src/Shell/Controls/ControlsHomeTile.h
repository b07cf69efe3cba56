#pragma once

#include "Shell/Panel/PanelTileState.h"

namespace Shell {

// The Controls section's home tile: how many switches are on, lit while
// any is.
class ControlsHomeTile {
public:
    static PanelTileState state(int switchedOn);
};

} // namespace Shell
