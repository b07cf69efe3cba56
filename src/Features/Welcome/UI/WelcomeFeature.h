#pragma once

#include "Shell/FeatureModule.h"
#include "Shell/Services/ServiceDirectory.h"

#include <memory>
#include <optional>

namespace Shell {
class PaletteSource;
class PresetModel;
class StartAtLogin;
class WifiNamePermission;
}

namespace UI {
struct FeatureContext;
}

namespace Features::LaunchAtLogin {
class LaunchAtLoginSetting;
}

namespace Features::Welcome {

class WelcomeWindowController;

// The welcome tour: at the first launch, and on request from the hub. Its
// login switch and Wi-Fi row go through the services those features lend,
// and its last step offers the permissions the features' choices want.
class WelcomeFeature : public Shell::FeatureModule {
public:
    WelcomeFeature();
    ~WelcomeFeature() override;

    void install(UI::FeatureContext& context);

    void show();
    WelcomeWindowController& window() { return *m_window; }

private:
    std::optional<Shell::ServiceRef<Shell::StartAtLogin>> m_startAtLogin;
    std::optional<Shell::ServiceRef<Shell::WifiNamePermission>> m_wifi;
    std::unique_ptr<Shell::PresetModel> m_presets;
    std::unique_ptr<LaunchAtLogin::LaunchAtLoginSetting> m_login;
    std::unique_ptr<WelcomeWindowController> m_window;
    std::unique_ptr<Shell::PaletteSource> m_presetRow;
    std::unique_ptr<Shell::PaletteSource> m_navigationRow;
};

} // namespace Features::Welcome
