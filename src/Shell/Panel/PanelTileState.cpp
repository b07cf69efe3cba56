#include "Shell/Panel/PanelTileState.h"

namespace Shell {

PanelTileState PanelTileState::withoutService(const QString& line)
{
    return PanelTileState{line.isEmpty() ? QStringLiteral("Reading…") : line, false, std::nullopt};
}

} // namespace Shell
