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

class QuitOnCloseService;
class WindowService;
struct QuitOnClosePolicy;

// Window positions, layouts and quit on close: owns their services. Brings
// the shell its settings, the window shortcuts' owners and their registering
// at launch, and quit on close started or stopped as its switch stands.
class WindowsFeature : public Shell::FeatureModule {
public:
    WindowsFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~WindowsFeature() override;

    void install(UI::FeatureContext& context);

    WindowService& service() { return *m_service; }
    QuitOnCloseService& quitOnClose() { return *m_quitOnClose; }

private:
    QuitOnClosePolicy quitOnClosePolicy() const;
    // Starts or stops quit on close as its switch stands.
    void reconcileQuitOnClose();

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<WindowService> m_service;
    std::unique_ptr<QuitOnCloseService> m_quitOnClose;
};

} // namespace Features::Windows
