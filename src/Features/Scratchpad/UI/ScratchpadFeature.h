#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace UI {
struct FeatureContext;
class ShortcutRecorders;
}

namespace Shell {
class PaletteSource;
}

namespace Features::Scratchpad {

class ScratchpadService;
class ScratchpadWindowController;

// The scratchpad: owns the notes and their window. Brings the shell the
// window's shortcut, bound at launch and whenever it is set, the notes
// written at quit, the settings' declarations and the Scratchpad section of
// the Shelf and Scratchpad pane.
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
    Core::Defaults& m_defaults;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    std::unique_ptr<Shell::PaletteSource> m_navigationRows;
};

} // namespace Features::Scratchpad
