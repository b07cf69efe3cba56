#include "Features/SystemMonitor/UI/SystemCardColours.h"

#include "Core/Appearance/Tint.h"
#include "UI/Panel/PanelColours.h"

#include <QPalette>

namespace Features::SystemMonitor {

QColor SystemCardColours::of(MonitorTint tint, const QPalette& palette)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette);
    switch (tint) {
    case MonitorTint::primary: return colours.primary;
    case MonitorTint::secondary: return colours.secondary;
    case MonitorTint::tertiary: return colours.tertiary;
    case MonitorTint::quaternary: return colours.quaternary;
    case MonitorTint::accent: return colours.accent;
    case MonitorTint::blue: return Core::Tints::colour(Core::Tint::blue);
    case MonitorTint::cyan: return QColor(0x32, 0xad, 0xe6);
    case MonitorTint::teal: return QColor(0x30, 0xb0, 0xa8);
    case MonitorTint::green: return Core::Tints::colour(Core::Tint::green);
    case MonitorTint::yellow: return QColor(0xd9, 0xb0, 0x0c);
    case MonitorTint::orange: return Core::Tints::colour(Core::Tint::orange);
    case MonitorTint::red: return QColor(0xe5, 0x3e, 0x35);
    case MonitorTint::purple: return Core::Tints::colour(Core::Tint::purple);
    }
    return colours.secondary;
}

} // namespace Features::SystemMonitor
