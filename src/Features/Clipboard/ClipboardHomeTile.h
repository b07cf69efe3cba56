#pragma once

#include "Shell/Panel/PanelTileState.h"

namespace Features::Clipboard {

// The Clipboard tile of the panel's home grid: how many copies the history
// holds.
class ClipboardHomeTile {
public:
    static Shell::PanelTileState state(qsizetype entries);
};

} // namespace Features::Clipboard
