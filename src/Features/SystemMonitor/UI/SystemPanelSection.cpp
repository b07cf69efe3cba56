#include "Features/SystemMonitor/UI/SystemPanelSection.h"

#include "Features/SystemMonitor/Sampling/SystemMonitor.h"
#include "Features/SystemMonitor/Section/SystemHomeTile.h"
#include "Features/SystemMonitor/UI/SystemSectionView.h"
#include "Shell/Contributions.h"

namespace Features::SystemMonitor {

void SystemPanelSection::registerWith(Shell::Contributions& contributions, SystemMonitor& monitor,
                                      const Battery::BatteryService& battery, SensorService& sensors)
{
    contributions.add(Shell::Contributions::PanelSection{
        Core::PanelSection::system,
        [&monitor, &battery, &sensors]() -> QWidget* {
            return new SystemSectionView(monitor, battery, sensors, SystemSectionView::Form::compact);
        },
        {},
        [&monitor] { return SystemHomeTile::state(monitor.memory(), monitor.cpuUsage()); },
        [&monitor](QObject* context, std::function<void()> changed) {
            QObject::connect(&monitor, &SystemMonitor::changed, context, changed);
        },
    });
}

} // namespace Features::SystemMonitor
