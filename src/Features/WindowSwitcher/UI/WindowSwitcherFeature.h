#pragma once

#include "Features/WindowSwitcher/UI/SwitcherSettingsSections.h"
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

namespace Features::WindowSwitcher {

class DockPreviewPanelController;
class DockPreviewService;
class SwitcherPanelController;
class WindowSwitcherService;

// The app and window switcher: owns its service and its panel. Brings the
// shell its settings, the launcher's follow-up that applies the switcher
// and attaches its panel, the quit step that lets go of its keys, the Apps
// and Task Bar pane with its sections, its switch in the controls and its
// change to the person's input.
class WindowSwitcherFeature : public Shell::FeatureModule {
public:
    WindowSwitcherFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~WindowSwitcherFeature() override;

    void install(UI::FeatureContext& context);

    WindowSwitcherService& service() { return *m_service; }
    SwitcherPanelController& panel() { return *m_panel; }
    // Made at install, where the input tap is at hand.
    DockPreviewService* previews() { return m_previews.get(); }
    DockPreviewPanelController* previewPanel() { return m_previewPanel.get(); }

private:
    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<WindowSwitcherService> m_service;
    std::unique_ptr<SwitcherPanelController> m_panel;
    std::unique_ptr<DockPreviewService> m_previews;
    std::unique_ptr<DockPreviewPanelController> m_previewPanel;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
};

} // namespace Features::WindowSwitcher
