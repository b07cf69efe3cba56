#pragma once

#include "Platform/Hardware/HardwareBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform {
class SystemBackends;
} // namespace Platform

namespace Platform::Linux {

class HwmonSensorChip;
class ProcProcessIdentities;
class ProcProcessTable;
class ProcSystemStatistics;
class SysfsCPUFrequencyTables;
class SysfsPerformanceReports;
class UDisksDriveSMART;
class X11ApplicationProcesses;

// Drive health through udisks2, else smartctl; sensors through hwmon and
// counters through sysfs, each made on first use.
class LinuxHardwareBackends : public HardwareBackends {
public:
    explicit LinuxHardwareBackends(SystemBackends& system);
    ~LinuxHardwareBackends() override;

    DriveSMART& driveSMART() override;
    SensorChip& sensorChip() override;
    PerformanceReports& performanceReports() override;
    SystemStatistics& systemStatistics() override;
    CPUFrequencyTables& cpuFrequencyTables() override;
    ApplicationProcesses& applicationProcesses() override;
    ProcessIdentities& processIdentities() override;
    ProcessTable& processTable() override;

private:
    SystemBackends& m_system;
    LazyBackend<UDisksDriveSMART> m_driveSMART;
    LazyBackend<HwmonSensorChip> m_sensorChip;
    LazyBackend<SysfsPerformanceReports> m_performanceReports;
    LazyBackend<ProcSystemStatistics> m_systemStatistics;
    LazyBackend<SysfsCPUFrequencyTables> m_cpuFrequencyTables;
    LazyBackend<X11ApplicationProcesses> m_applicationProcesses;
    LazyBackend<ProcProcessIdentities> m_processIdentities;
    LazyBackend<ProcProcessTable> m_processTable;
};

} // namespace Platform::Linux
