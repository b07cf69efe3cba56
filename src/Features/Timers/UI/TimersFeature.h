#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
class SystemStateRecord;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Timers {

class FocusDoNotDisturb;
class TimerCommandSource;
class TimerCoordinator;
class TimerPaletteRows;
class TimerPaletteSource;
class TimerService;
class TimersSettings;

// Countdowns, the stopwatch and focus sessions: owns the service, whose
// state lives in "timers.json", and its coordinator, and brings the shell
// the service (ticking only while the demand asks, the demand told whether
// anything is going on), the coordinator's install at launch, the flush of
// the file at quit and the settings; lends other features what runs and
// whether a focus stretch does, and reserves its typed words.
class TimersFeature : public Shell::FeatureModule {
public:
    TimersFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~TimersFeature() override;

    void install(UI::FeatureContext& context);

    TimerService& service() { return *m_service; }

private:
    void addPaletteRows(UI::FeatureContext& context);

    Platform::Backends& m_platform;
    std::unique_ptr<TimersSettings> m_settings;
    std::unique_ptr<TimerService> m_service;
    std::unique_ptr<TimerCoordinator> m_coordinator;
    std::unique_ptr<Core::SystemStateRecord> m_record;
    std::unique_ptr<FocusDoNotDisturb> m_doNotDisturb;
    std::unique_ptr<TimerPaletteRows> m_paletteRows;
    std::unique_ptr<TimerPaletteSource> m_paletteSource;
    std::unique_ptr<TimerCommandSource> m_commandSource;
};

} // namespace Features::Timers
