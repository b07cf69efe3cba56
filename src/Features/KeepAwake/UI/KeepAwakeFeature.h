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
class Contributions;
}

namespace UI {
struct FeatureContext;
}

namespace Features::KeepAwake {

class KeepAwakeService;
class KeepAwakeCommandSource;
class KeepAwakePaletteSource;

// Keeping the computer awake: owns the one service, lends it to other
// features, starts it at launch when asked, ends it at teardown, and brings
// its status-menu line, the mark on the status icon, its switch in the
// controls, its settings pane, its card in the Battery section and the
// automation steps that keep awake and allow sleep.
class KeepAwakeFeature : public Shell::FeatureModule {
public:
    KeepAwakeFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~KeepAwakeFeature() override;

    void install(UI::FeatureContext& context);

    KeepAwakeService& service() { return *m_service; }

private:
    void addAutomationSteps(Shell::Contributions& contributions);

    std::unique_ptr<KeepAwakeService> m_service;
    std::unique_ptr<KeepAwakePaletteSource> m_paletteRows;
    std::unique_ptr<KeepAwakeCommandSource> m_commandRows;
};

} // namespace Features::KeepAwake
