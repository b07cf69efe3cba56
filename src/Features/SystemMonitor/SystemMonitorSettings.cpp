#include "Features/SystemMonitor/SystemMonitorSettings.h"

namespace Features::SystemMonitor {

QList<Core::SettingDeclaration> SystemMonitorSettings::declarations()
{
    return {sensorsEnabled.declaration(), sensorsPollInterval.declaration()};
}

} // namespace Features::SystemMonitor
