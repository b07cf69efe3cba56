#pragma once

#include <QString>

namespace Core {
class Defaults;
class ShortcutRegistry;
}

namespace UI {
class HUD;
}

namespace Features::Displays {

class DisplayBrightnessService;
class DisplayPowerService;
class DisplaysSettings;

// The brightness up and down shortcuts (on the display under the pointer)
// and the one that switches every display back on, each confirmed with a
// short overlay. GUI thread.
class DisplayShortcuts {
public:
    DisplayShortcuts(Core::ShortcutRegistry& registry, DisplaysSettings& settings, DisplayBrightnessService& brightness,
                     DisplayPowerService& power, UI::HUD& hud);

    // Binds the three shortcuts as set now; an unset one is released.
    void registerShortcuts();
    void step(bool up);
    void turnAllDisplaysOn();

private:
    Core::ShortcutRegistry& m_registry;
    DisplaysSettings& m_settings;
    DisplayBrightnessService& m_brightness;
    DisplayPowerService& m_power;
    UI::HUD& m_hud;
};

} // namespace Features::Displays
