#pragma once

#include "Shell/FeatureModule.h"

#include <functional>
#include <memory>

class QWidget;

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Core {
class ProcessIconCache;
class SystemMonitor;
}

namespace Features::Processes {

class BusiestProcessList;
class ProcessService;

// Every process with its rates: owns the process service and brings the
// shell the Processes page and on the System page the card of the busiest
// processes; provides the system monitor the strain card and the power each
// process draws (Shell::BusiestProcesses). The page and the System page
// sample every 2 seconds while in view and stop when left.
class ProcessesFeature : public Shell::FeatureModule {
public:
    ProcessesFeature(Platform::Backends& platform, const Core::SystemMonitor& monitor,
                     std::function<Core::ProcessIconCache&()> icons);
    ~ProcessesFeature() override;

    void install(UI::FeatureContext& context);

    ProcessService& service() { return *m_service; }

private:
    Platform::Backends& m_platform;
    const Core::SystemMonitor& m_monitor;
    std::function<Core::ProcessIconCache&()> m_icons;
    std::unique_ptr<ProcessService> m_service;
    // What the system monitor's cards ask for; made at install.
    std::unique_ptr<BusiestProcessList> m_busiest;
};

} // namespace Features::Processes
