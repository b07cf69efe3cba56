#pragma once

#include "Features/Welcome/WelcomePermissions.h"
#include "Shell/FeatureModule.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <functional>
#include <memory>

namespace Shell {
class PaletteSource;
}

namespace Platform {
class PermissionProbe;
}

namespace Shell {
class PresetModel;
}

namespace UI {
struct FeatureContext;
}

namespace Features::LaunchAtLogin {
class LaunchAtLogin;
class LaunchAtLoginSetting;
}

namespace Features::Network {
class WiFiNameAuthorization;
}

namespace Features::Welcome {

class WelcomeWindowController;

// The welcome tour: at the first launch, and on request from the hub.
class WelcomeFeature : public Shell::FeatureModule {
public:
    struct Lent {
        Platform::PermissionProbe& permissions;
        LaunchAtLogin::LaunchAtLogin* launchAtLogin = nullptr;
        Network::WiFiNameAuthorization* wifi = nullptr;
        UI::ShortcutRecorderMaker recorder = {};
        std::function<void(WelcomePermissions::Choices&)> otherChoices = {};
    };

    explicit WelcomeFeature(Lent lent);
    ~WelcomeFeature() override;

    void install(UI::FeatureContext& context);

    void show();
    WelcomeWindowController& window() { return *m_window; }

private:
    Lent m_lent;
    std::unique_ptr<Shell::PresetModel> m_presets;
    std::unique_ptr<LaunchAtLogin::LaunchAtLoginSetting> m_login;
    std::unique_ptr<WelcomeWindowController> m_window;
    std::unique_ptr<Shell::PaletteSource> m_presetRow;
    std::unique_ptr<Shell::PaletteSource> m_navigationRow;
};

} // namespace Features::Welcome
