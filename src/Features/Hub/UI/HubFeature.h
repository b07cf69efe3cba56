#pragma once

#include "Features/Hub/HubPaletteRows.h"
#include "Features/Hub/UI/HubSettingsView.h"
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

namespace Features::Hub {

class HubController;
class HubPaletteSource;

// The hub: its panel and shortcut, the status menu's line, its switch, its
// settings pane and its palette rows.
class HubFeature : public Shell::FeatureModule {
public:
    HubFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~HubFeature() override;

    void install(UI::FeatureContext& context);

    HubController& controller() const { return *m_controller; }

private:
    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<HubController> m_controller;
    std::unique_ptr<HubPaletteSource> m_paletteRows;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;

    void addSettingsPane(UI::FeatureContext& context);
};

} // namespace Features::Hub
