#include "Features/Battery/UI/ChargeColours.h"

#include "UI/Panel/PanelColours.h"

namespace Features::Battery {

QColor ChargeColours::colour(BatteryCardFigures::ChargeColour colour, const QPalette& palette)
{
    switch (colour) {
    case BatteryCardFigures::ChargeColour::green: return {52, 199, 89};
    case BatteryCardFigures::ChargeColour::red: return {255, 59, 48};
    case BatteryCardFigures::ChargeColour::orange: return {255, 149, 0};
    case BatteryCardFigures::ChargeColour::accent: break;
    }
    return UI::PanelColours::from(palette).accent;
}

} // namespace Features::Battery
