#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Scratchpad {

class ScratchpadService;
class ScratchpadWindowController;

// The scratchpad: owns the notes and their window. Brings the shell the
// window's shortcut, bound at launch and whenever it is set, the notes
// written at quit and the settings' declarations.
class ScratchpadFeature : public Shell::FeatureModule {
public:
    explicit ScratchpadFeature(Core::Defaults& defaults);
    ~ScratchpadFeature() override;

    void install(UI::FeatureContext& context);

    ScratchpadService& service() { return *m_service; }
    ScratchpadWindowController& window() { return *m_window; }

private:
    std::unique_ptr<ScratchpadService> m_service;
    std::unique_ptr<ScratchpadWindowController> m_window;
};

} // namespace Features::Scratchpad
