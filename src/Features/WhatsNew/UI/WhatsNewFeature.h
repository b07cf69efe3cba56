#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Shell {
class PaletteSource;
}

namespace UI {
struct FeatureContext;
}

namespace Features::WhatsNew {

class WhatsNewGreeting;
class WhatsNewWindowController;

// What's New: after an update, once, the notes of the builds not yet seen
// that concern a section that is on; on request, the running build's notes.
class WhatsNewFeature : public Shell::FeatureModule {
public:
    WhatsNewFeature();
    ~WhatsNewFeature() override;

    void install(UI::FeatureContext& context);

    // The palette's and the hub's request.
    void showCurrent();
    WhatsNewWindowController& window() { return *m_window; }

private:
    std::unique_ptr<WhatsNewGreeting> m_greeting;
    std::unique_ptr<WhatsNewWindowController> m_window;
    std::unique_ptr<Shell::PaletteSource> m_paletteRow;
};

} // namespace Features::WhatsNew
