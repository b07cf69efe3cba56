#include "Platform/Hardware/LinuxHardwareBackends.h"

#include "Platform/Hardware/HwmonSensorChip.h"
#include "Platform/Hardware/Processes/ProcProcessIdentities.h"
#include "Platform/Hardware/Processes/ProcProcessTable.h"
#include "Platform/Hardware/ProcSystemStatistics.h"
#include "Platform/Hardware/Drives/SmartctlDriveSMART.h"
#include "Platform/Hardware/CPU/SysfsCPUFrequencyTables.h"
#include "Platform/Hardware/CPU/SysfsPerformanceReports.h"
#include "Platform/Hardware/Drives/UDisksDriveSMART.h"
#include "Platform/Hardware/Processes/X11ApplicationProcesses.h"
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
    return m_driveSMART.getWith([this] {
        return std::make_unique<UDisksDriveSMART>(std::make_unique<SmartctlDriveSMART>(m_system.systemCommands()));
    });
}

SensorChip& LinuxHardwareBackends::sensorChip()
{
    return m_sensorChip.get();
}

PerformanceReports& LinuxHardwareBackends::performanceReports()
{
    return m_performanceReports.get();
}

SystemStatistics& LinuxHardwareBackends::systemStatistics()
{
    return m_systemStatistics.get();
}

CPUFrequencyTables& LinuxHardwareBackends::cpuFrequencyTables()
{
    return m_cpuFrequencyTables.get();
}

ApplicationProcesses& LinuxHardwareBackends::applicationProcesses()
{
    return m_applicationProcesses.get();
}

ProcessIdentities& LinuxHardwareBackends::processIdentities()
{
    return m_processIdentities.get();
}

ProcessTable& LinuxHardwareBackends::processTable()
{
    return m_processTable.get();
}

} // namespace Platform::Linux
