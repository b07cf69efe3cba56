#pragma once

#include "Shell/FeatureModule.h"
#include "Shell/Services/ServiceDirectory.h"

#include <memory>
#include <optional>

class QWidget;

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Shell {
class InputSourceState;
class KeepAwakeControl;
class RunningTimers;
class ShelfAccess;
}

namespace Features::NotchHub {

class NotchHubController;
class NotchHubModel;
class NotchHubPaletteSource;

// The notch hub: owns its controller and brings the shell the settings, the
// launcher's follow-up that applies "notchHub.enabled", the stop at quit,
// the hub's "tool.notchHub" place, the palette's row, the "notchHub" switch
// and the Notch Hub pane. The open pill shows the timers, keep awake, the
// Shelf and the input source through the services those features lend; a
// build without one leaves its part out or empty.
class NotchHubFeature : public Shell::FeatureModule {
public:
    NotchHubFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~NotchHubFeature() override;

    void install(UI::FeatureContext& context);

    NotchHubController& controller() { return *m_controller; }

private:
    // What the open pill shows of the other features, asked when first shown.
    struct OtherFeatures {
        Shell::ServiceRef<Shell::RunningTimers> timers;
        Shell::ServiceRef<Shell::KeepAwakeControl> keepAwake;
        Shell::ServiceRef<Shell::ShelfAccess> shelf;
        Shell::ServiceRef<Shell::InputSourceState> inputSource;
    };

    QWidget* makeContent(NotchHubModel& model);

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::optional<OtherFeatures> m_others;
    std::unique_ptr<NotchHubController> m_controller;
    std::unique_ptr<NotchHubPaletteSource> m_paletteSource;
};

} // namespace Features::NotchHub
