#pragma once

#include "Features/Battery/BatteryCardFigures.h"

#include <QColor>

class QPalette;

namespace Features::Battery {

// The battery cards' charge colours on a palette.
class ChargeColours {
public:
    static QColor colour(BatteryCardFigures::ChargeColour colour, const QPalette& palette);
};

} // namespace Features::Battery
