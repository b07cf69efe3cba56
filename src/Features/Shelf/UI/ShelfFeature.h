#pragma once

#include "Shell/FeatureModule.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace Shell {
class QuickLookPreview;
}

namespace UI {
struct FeatureContext;
class ShareSheet;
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

    // The pane records the shortcut with the shortcuts' recorder.
    void useRecorder(UI::ShortcutRecorderMaker recorder) { m_recorder = std::move(recorder); }

    ShelfService& service() { return *m_service; }
    ShelfPanelController& panel() { return *m_panel; }

private:
    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<ShelfService> m_service;
    std::unique_ptr<ShelfPanelController> m_panel;
    std::unique_ptr<ShelfAccessService> m_access;
    std::unique_ptr<Shell::QuickLookPreview> m_preview;
    std::unique_ptr<UI::ShareSheet> m_shareSheet;
    UI::ShortcutRecorderMaker m_recorder;
};

} // namespace Features::Shelf
