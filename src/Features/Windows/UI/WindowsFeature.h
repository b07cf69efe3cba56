#pragma once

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
}

namespace Features::Windows {

class WindowService;

// Window positions and layouts: owns the window service. Brings the shell
// its settings, the window shortcuts' owners and their registering at
// launch.
class WindowsFeature : public Shell::FeatureModule {
public:
    WindowsFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~WindowsFeature() override;

    void install(UI::FeatureContext& context);

    WindowService& service() { return *m_service; }

private:
    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<WindowService> m_service;
};

} // namespace Features::Windows
