#pragma once

#include "Features/SystemMonitor/Page/BatteryCard.h"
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

namespace Features::SystemMonitor {
class ProcessIconCache;
class SystemMonitor;
}

namespace Features::Processes {

class ProcessService;

// Every process with its rates: owns the process service and brings the
// shell the Processes page, on the System page the card of the busiest
// processes, and the panel's strain card. The page and the System page
// sample every 2 seconds while in view and stop when left.
class ProcessesFeature : public Shell::FeatureModule {
public:
    ProcessesFeature(Platform::Backends& platform, const SystemMonitor::SystemMonitor& monitor,
                     std::function<SystemMonitor::ProcessIconCache&()> icons);
    ~ProcessesFeature() override;

    void install(UI::FeatureContext& context);

    ProcessService& service() { return *m_service; }
    // The panel's strain card, which opens the Processes page; set at install.
    const std::function<QWidget*()>& strainCard() const { return m_strainCard; }
    // The latest sample as the battery card reads it.
    SystemMonitor::BatteryCard::ProcessFeed batteryFeed() const;

private:
    Platform::Backends& m_platform;
    const SystemMonitor::SystemMonitor& m_monitor;
    std::function<SystemMonitor::ProcessIconCache&()> m_icons;
    std::unique_ptr<ProcessService> m_service;
    std::function<QWidget*()> m_strainCard;
};

} // namespace Features::Processes
