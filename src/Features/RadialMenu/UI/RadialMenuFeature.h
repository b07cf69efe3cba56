#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
class ShortcutRecorders;
}

namespace Features::RadialMenu {

class RadialMenuController;
class RadialMenuLauncher;
class RadialMenuModel;
class RadialMenuSettings;
class RadialMenuStore;
class RadialPaletteSource;

// The radial menu: its store over the settings, the ring and its shortcut,
// the palette's radial rows, the hub's place, its switch and its settings
// pane; the launch step wires the ring to the palette's rows.
class RadialMenuFeature : public Shell::FeatureModule {
public:
    RadialMenuFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~RadialMenuFeature() override;

    void install(UI::FeatureContext& context);

    RadialMenuStore& store() const { return *m_store; }
    RadialMenuController& controller() const { return *m_controller; }

private:
    void addControl(UI::FeatureContext& context);
    void addSettingsPane(UI::FeatureContext& context);

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    std::unique_ptr<RadialMenuSettings> m_settings;
    std::unique_ptr<RadialMenuStore> m_store;
    std::unique_ptr<RadialMenuModel> m_model;
    std::unique_ptr<RadialMenuController> m_controller;
    std::unique_ptr<RadialMenuLauncher> m_launcher;
    std::unique_ptr<RadialPaletteSource> m_paletteSource;
};

} // namespace Features::RadialMenu
