#pragma once

#include "Shell/FeatureModule.h"
#include "Shell/Services/ServiceDirectory.h"

#include <memory>
#include <optional>

namespace Shell {
class FocusState;
class KeyboardCleaningState;
class PaletteSource;
class PresentationState;
}

namespace Base {
class SerialQueue;
}

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::WaterReminder {

class WaterReminderCoordinator;
class WaterReminderPresenter;
class WaterReminderScheduler;

// The water reminder: owns the scheduler, the figure's presenter and the
// coordinator, and brings the shell the service (running while
// "water.enabled" is on, the coordinator installed before its first start,
// the figure dismissed when it stops), the coordinator's install at launch,
// the figure's dismissal at quit, the pane and the switch. Whether the
// person presents, cleans the keyboard or works in a focus stretch it asks
// the services those features lend, only when a reminder is due.
class WaterReminderFeature : public Shell::FeatureModule {
public:
    WaterReminderFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~WaterReminderFeature() override;

    void install(UI::FeatureContext& context);

    WaterReminderScheduler& scheduler() { return *m_scheduler; }
    WaterReminderPresenter& presenter() { return *m_presenter; }
    WaterReminderCoordinator& coordinator() { return *m_coordinator; }

private:
    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::optional<Shell::ServiceRef<Shell::PresentationState>> m_presentation;
    std::optional<Shell::ServiceRef<Shell::KeyboardCleaningState>> m_cleaning;
    std::optional<Shell::ServiceRef<Shell::FocusState>> m_focus;
    std::unique_ptr<WaterReminderScheduler> m_scheduler;
    std::unique_ptr<WaterReminderPresenter> m_presenter;
    std::unique_ptr<WaterReminderCoordinator> m_coordinator;
    std::unique_ptr<Shell::PaletteSource> m_paletteRow;
    // Dropped first, so a microphone reading never answers a gone scheduler.
    std::unique_ptr<Base::SerialQueue> m_readings;
};

} // namespace Features::WaterReminder
