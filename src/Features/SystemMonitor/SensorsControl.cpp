#include "Features/SystemMonitor/SensorsControl.h"

#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::SystemMonitor {

Shell::Control SensorsControl::make(Core::SettingsRules& rules, const Shell::PanelSectionAvailability& availability,
                                    std::function<void()> reconcile)
{
    return Shell::ControlSwitches::settings(
        {QStringLiteral("sensors"), QStringLiteral("Read hardware sensors"),
         QStringLiteral("Temperatures, fans, power and voltage, straight from the kernel's hwmon sensors."),
         QStringLiteral("thermometer.medium")},
        {rules, SystemMonitorSettings::sensorsEnabled, [reconcile = std::move(reconcile)](bool) { reconcile(); },
         Shell::ControlRequirement::section(availability, Core::PanelSection::system)});
}

} // namespace Features::SystemMonitor
