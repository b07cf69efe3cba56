#pragma once

#include "Features/NotchHub/NotchHubPhase.h"

#include <QRectF>

namespace Features::NotchHub {

// The pill's window frame for each phase, in the hub's screen coordinates
// (y upwards): centred on the resting rectangle, hanging from its top edge,
// pushed back inside the screen horizontally.
class NotchPanelFrame {
public:
    static constexpr double expandedWidth = 380;
    static constexpr double badgeWidth = 280;
    static constexpr double badgeHeight = 30;
    static constexpr double defaultExpandedHeight = 160;

    static QRectF frame(NotchHubPhase phase, const QRectF& notch, const QRectF& screenFrame, double expandedHeight);
};

} // namespace Features::NotchHub
