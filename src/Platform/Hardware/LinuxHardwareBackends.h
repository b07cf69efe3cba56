#pragma once

#include "Platform/Hardware/HardwareBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform {
class SystemBackends;
} // namespace Platform

namespace Platform::Linux {

class HwmonSMCController;
class SmartctlDriveSMART;
class SysfsPerformanceReports;

// Drive health through smartctl, sensors through hwmon and counters through
// sysfs, each made on first use.
class LinuxHardwareBackends : public HardwareBackends {
public:
    explicit LinuxHardwareBackends(SystemBackends& system);
    ~LinuxHardwareBackends() override;

    DriveSMART& driveSMART() override;
    SMCController& smcController() override;
    PerformanceReports& performanceReports() override;

private:
    SystemBackends& m_system;
    LazyBackend<SmartctlDriveSMART> m_driveSMART;
    LazyBackend<HwmonSMCController> m_smcController;
    LazyBackend<SysfsPerformanceReports> m_performanceReports;
};

} // namespace Platform::Linux
