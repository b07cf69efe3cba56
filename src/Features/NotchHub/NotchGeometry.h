#pragma once

#include "Features/NotchHub/NotchScreen.h"

#include <QList>

#include <optional>

namespace Features::NotchHub {

// Where the pill lives: the screen, and its resting rectangle there. No
// Linux display reports a camera housing, so the rectangle is a 130 wide
// pill centred on the screen, 24 tall, hanging from the top of the work area
// (below a top panel, else at the screen's top edge); a notched screen's
// pill is the housing itself.
class NotchGeometry {
public:
    static constexpr double plainWidth = 130;
    static constexpr double plainHeight = 24;

    // The first built-in screen, else the first with a notch, else the first.
    static std::optional<NotchScreen> chooseScreen(const QList<NotchScreen>& screens);
    static QRectF notchRect(const NotchScreen& screen);
};

} // namespace Features::NotchHub
