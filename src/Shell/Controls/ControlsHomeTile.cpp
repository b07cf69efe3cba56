#include "Shell/Controls/ControlsHomeTile.h"

namespace Shell {

PanelTileState ControlsHomeTile::state(int switchedOn)
{
    PanelTileState state;
    state.isActive = switchedOn > 0;
    if (switchedOn <= 0)
        state.status = QStringLiteral("No switches on");
    else if (switchedOn == 1)
        state.status = QStringLiteral("1 switch on");
    else
        state.status = QStringLiteral("%1 switches on").arg(switchedOn);
    return state;
}

} // namespace Shell
