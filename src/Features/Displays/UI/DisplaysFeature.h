#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
class SharedTick;
class SystemStateRecord;
} // namespace Core

namespace Platform {
class Backends;
}

namespace Shell {
class PaletteSource;
}

namespace UI {
struct FeatureContext;
class ShortcutRecorders;
}

namespace Features::Displays {

class DisplayBrightnessService;
class DisplayPowerService;
class BrightnessCommandSource;
class DisplayShortcuts;
class DisplaysSettings;
class KeyboardBacklightService;
class SoftwareDimming;

// The displays: the brightness service while the panel shows displays,
// switching displays off and back on, their shortcuts, and putting back
// what a run left dimmed or dark, at quit and at the next launch.
class DisplaysFeature : public Shell::FeatureModule {
public:
    DisplaysFeature(Platform::Backends& platform, Core::SharedTick& tick, Core::Defaults& defaults);
    ~DisplaysFeature() override;

    void install(UI::FeatureContext& context);

    DisplayBrightnessService& brightness() { return *m_brightness; }
    DisplayPowerService& power() { return *m_power; }
    KeyboardBacklightService& keyboardBacklight() { return *m_keyboardLight; }

private:
    void addPaletteRows(UI::FeatureContext& context);

    std::unique_ptr<DisplaysSettings> m_settings;
    std::unique_ptr<Core::SystemStateRecord> m_record;
    std::unique_ptr<SoftwareDimming> m_dimming;
    std::unique_ptr<DisplayBrightnessService> m_brightness;
    std::unique_ptr<DisplayPowerService> m_power;
    std::unique_ptr<KeyboardBacklightService> m_keyboardLight;
    std::unique_ptr<DisplayShortcuts> m_shortcuts;
    std::unique_ptr<BrightnessCommandSource> m_commandRows;
    std::unique_ptr<Shell::PaletteSource> m_powerRows;
    std::unique_ptr<Shell::PaletteSource> m_lightRows;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    std::unique_ptr<Shell::PaletteSource> m_stepRows;
};

} // namespace Features::Displays
