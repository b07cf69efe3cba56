#pragma once

namespace Platform {

class DriveSMART;
class PerformanceReports;
class SMCController;

// The machine's readings: drive health, sensors and performance counters.
class HardwareBackends {
public:
    virtual ~HardwareBackends() = default;

    virtual DriveSMART& driveSMART() = 0;
    virtual SMCController& smcController() = 0;
    virtual PerformanceReports& performanceReports() = 0;
};

} // namespace Platform
