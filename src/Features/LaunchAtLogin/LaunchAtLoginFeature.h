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

// Starting at login: owns the autostart entry of the running executable,
// made on first use. It brings the shell nothing yet.
class LaunchAtLoginFeature : public Shell::FeatureModule {
public:
    explicit LaunchAtLoginFeature(Platform::ApplicationLocationFacts& location);
    ~LaunchAtLoginFeature() override;

    void install(Shell::FeatureContext& context);

    LaunchAtLogin& launchAtLogin();

private:
    Platform::ApplicationLocationFacts& m_location;
    std::unique_ptr<LaunchAtLogin> m_launchAtLogin;
};

} // namespace Features::LaunchAtLogin
