#include "Platform/Hardware/LinuxHardwareBackends.h"

#include "Platform/Hardware/HwmonSMCController.h"
#include "Platform/Hardware/SmartctlDriveSMART.h"
#include "Platform/Hardware/SysfsPerformanceReports.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"

namespace Platform::Linux {

LinuxHardwareBackends::LinuxHardwareBackends(SystemBackends& system)
    : m_system(system)
{
}

LinuxHardwareBackends::~LinuxHardwareBackends() = default;

DriveSMART& LinuxHardwareBackends::driveSMART()
{
    return m_driveSMART.get(m_system.systemCommands());
}

SMCController& LinuxHardwareBackends::smcController()
{
    return m_smcController.get();
}

PerformanceReports& LinuxHardwareBackends::performanceReports()
{
    return m_performanceReports.get();
}

} // namespace Platform::Linux
