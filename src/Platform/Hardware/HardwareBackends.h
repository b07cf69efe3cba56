#pragma once

namespace Platform {

class ApplicationProcesses;
class CPUFrequencyTables;
class DriveSMART;
class PerformanceReports;
class ProcessIdentities;
class ProcessTable;
class SensorChip;
class SystemStatistics;

// The machine's readings: drive health, sensors, performance counters and
// the kernel's load, memory and processor figures.
class HardwareBackends {
public:
    virtual ~HardwareBackends() = default;

    virtual DriveSMART& driveSMART() = 0;
    virtual SensorChip& sensorChip() = 0;
    virtual PerformanceReports& performanceReports() = 0;
    virtual SystemStatistics& systemStatistics() = 0;
    virtual CPUFrequencyTables& cpuFrequencyTables() = 0;
    virtual ApplicationProcesses& applicationProcesses() = 0;
    virtual ProcessIdentities& processIdentities() = 0;
    virtual ProcessTable& processTable() = 0;
};

} // namespace Platform
