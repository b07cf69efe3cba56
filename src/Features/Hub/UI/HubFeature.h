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

namespace Features::Shortcuts {
class ActionShortcutStore;
class ActionShortcuts;
class ShortcutCatalogue;
}

namespace Features::Hub {

class HubController;
class HubPaletteSource;

// The hub: its panel and shortcut, the status menu's line, its switch, its
// settings pane and its palette rows.
class HubFeature : public Shell::FeatureModule {
public:
    struct Shortcuts {
        Features::Shortcuts::ActionShortcutStore& store;
        Features::Shortcuts::ActionShortcuts& actions;
        Features::Shortcuts::ShortcutCatalogue& catalogue;
    };

    HubFeature(Platform::Backends& platform, Core::Defaults& defaults, Shortcuts shortcuts);
    ~HubFeature() override;

    void install(UI::FeatureContext& context);

    HubController& controller() const { return *m_controller; }

private:
    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    Shortcuts m_shortcuts;
    std::unique_ptr<HubController> m_controller;
    std::unique_ptr<HubPaletteSource> m_paletteRows;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;

    void addSettingsPane(UI::FeatureContext& context);
};

} // namespace Features::Hub
