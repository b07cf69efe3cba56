#pragma once

#include "Shell/FeatureModule.h"

#include <functional>
#include <memory>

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

namespace Features::Input {
class InputSourceService;
}

namespace Features::KeepAwake {
class KeepAwakeService;
}

namespace Features::Shelf {
class ShelfService;
}

namespace Features::Timers {
class TimerService;
}

namespace Features::NotchHub {

class NotchHubController;
class NotchHubModel;
class NotchHubPaletteSource;

// The notch hub: owns its controller and brings the shell the settings, the
// launcher's follow-up that applies "notchHub.enabled", the stop at quit,
// the hub's "tool.notchHub" place, the palette's row, the "notchHub" switch
// and the Notch Hub pane.
class NotchHubFeature : public Shell::FeatureModule {
public:
    // What the open pill shows of the other features.
    struct Lent {
        Timers::TimerService& timers;
        KeepAwake::KeepAwakeService& keepAwake;
        Shelf::ShelfService& shelf;
        Input::InputSourceService& inputSources;
        std::function<void()> openShelf = {};
    };

    NotchHubFeature(Platform::Backends& platform, Core::Defaults& defaults, Lent lent);
    ~NotchHubFeature() override;

    void install(UI::FeatureContext& context);

    NotchHubController& controller() { return *m_controller; }

private:
    QWidget* makeContent(NotchHubModel& model);

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    Lent m_lent;
    std::unique_ptr<NotchHubController> m_controller;
    std::unique_ptr<NotchHubPaletteSource> m_paletteSource;
};

} // namespace Features::NotchHub
