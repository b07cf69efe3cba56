#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Homebrew {

class HomebrewBridge;
class HomebrewCasks;
class HomebrewService;

// Linuxbrew's packages: owns the bridge and the service, brings the shell
// the `homebrew` page, which reads the list again each time it is entered,
// and provides the casks to the app update check.
class HomebrewFeature : public Shell::FeatureModule {
public:
    explicit HomebrewFeature(Platform::Backends& platform);
    ~HomebrewFeature() override;

    void install(UI::FeatureContext& context);

    HomebrewService& service() { return *m_service; }

private:
    Platform::Backends& m_platform;
    std::unique_ptr<HomebrewBridge> m_bridge;
    std::unique_ptr<HomebrewService> m_service;
    std::unique_ptr<HomebrewCasks> m_casks;
};

} // namespace Features::Homebrew
