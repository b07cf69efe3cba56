#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace Shell {
class PaletteSource;
class FilePreview;
}

namespace UI {
struct FeatureContext;
class ShareSheet;
class ShortcutRecorders;
}

namespace Features::Shelf {

class ShelfAccessService;
class ShelfPanelController;
class ShelfService;

// The shelf: owns what is on it and its panel, which it lends other features
// as their `Shell::ShelfAccess`. Brings the shell the panel's
// shortcut (bound at launch and whenever it is set), the status menu's line,
// the hub's tool, the Files group's switch, the list written at quit, the
// settings' declarations and the Shelf and Scratchpad pane.
class ShelfFeature : public Shell::FeatureModule {
public:
    ShelfFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~ShelfFeature() override;

    void install(UI::FeatureContext& context);


    ShelfService& service() { return *m_service; }
    ShelfPanelController& panel() { return *m_panel; }

private:
    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<ShelfService> m_service;
    std::unique_ptr<ShelfPanelController> m_panel;
    std::unique_ptr<ShelfAccessService> m_access;
    std::unique_ptr<Shell::FilePreview> m_preview;
    std::unique_ptr<UI::ShareSheet> m_shareSheet;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    std::unique_ptr<Shell::PaletteSource> m_toolRow;
};

} // namespace Features::Shelf
