#pragma once

#include "Shell/Panel/PanelTileState.h"

namespace Features::Network {

// The Network tile of the panel's home grid: the download rate, lit while
// traffic flows.
class NetworkHomeTile {
public:
    static Shell::PanelTileState state(bool isRunning, double downloadBytesPerSecond, double uploadBytesPerSecond);
};

} // namespace Features::Network
