#pragma once

#include "Shell/FeatureModule.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace UI {
struct FeatureContext;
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

    // The section records the shortcut with the shortcuts' recorder.
    void useRecorder(UI::ShortcutRecorderMaker recorder) { m_recorder = std::move(recorder); }

    ScratchpadService& service() { return *m_service; }
    ScratchpadWindowController& window() { return *m_window; }

private:
    std::unique_ptr<ScratchpadService> m_service;
    std::unique_ptr<ScratchpadWindowController> m_window;
    Core::Defaults& m_defaults;
    UI::ShortcutRecorderMaker m_recorder;
    std::unique_ptr<Shell::PaletteSource> m_navigationRows;
};

} // namespace Features::Scratchpad
