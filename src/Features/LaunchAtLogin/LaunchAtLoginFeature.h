#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class ApplicationLocationFacts;
}

namespace Shell {
struct FeatureContext;
}

namespace Features::LaunchAtLogin {

class LaunchAtLogin;
class LaunchAtLoginSwitch;
class StartAtLoginService;

// Starting at login: owns the autostart entry of the running executable,
// made on first use, lends it to other features' panes and brings its
// switch in the controls.
class LaunchAtLoginFeature : public Shell::FeatureModule {
public:
    explicit LaunchAtLoginFeature(Platform::ApplicationLocationFacts& location);
    ~LaunchAtLoginFeature() override;

    void install(Shell::FeatureContext& context);

    LaunchAtLogin& launchAtLogin();
    LaunchAtLoginSwitch& loginSwitch();

private:
    Platform::ApplicationLocationFacts& m_location;
    std::unique_ptr<LaunchAtLogin> m_launchAtLogin;
    std::unique_ptr<StartAtLoginService> m_lent;
    // Declared after what its queued write refers to.
    std::unique_ptr<LaunchAtLoginSwitch> m_switch;
};

} // namespace Features::LaunchAtLogin
