#pragma once

#include "Shell/FeatureModule.h"
#include "Shell/Services/ServiceDirectory.h"

#include <memory>
#include <optional>

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
class ShortcutRecorders;
}

namespace Shell {
class PaletteSource;
}

namespace Shell {
class ClipboardHistoryPause;
class KeepAwakeControl;
}

namespace Features::Presentation {

class DesktopCover;
class PresentationMode;

// Presentation mode: owns the mode and its desktop covers, lends whether it
// is on, and brings its status-menu line, hub place, switch, shortcut and
// teardown. It keeps the computer awake and pauses the clipboard history
// through the services those features lend.
class PresentationFeature : public Shell::FeatureModule {
public:
    PresentationFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~PresentationFeature() override;

    void install(UI::FeatureContext& context);


    PresentationMode& mode() { return *m_mode; }
    DesktopCover& cover() { return *m_cover; }

private:
    void registerShortcut(Core::ShortcutRegistry& registry);
    void addSettingsPane(UI::FeatureContext& context);

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::optional<Shell::ServiceRef<Shell::KeepAwakeControl>> m_keepAwake;
    std::optional<Shell::ServiceRef<Shell::ClipboardHistoryPause>> m_clipboard;
    std::unique_ptr<DesktopCover> m_cover;
    std::unique_ptr<PresentationMode> m_mode;
    std::optional<uint32_t> m_shortcutID;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    std::unique_ptr<Shell::PaletteSource> m_navigationRow;
};

} // namespace Features::Presentation
